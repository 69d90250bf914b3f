# 100,000 points on a 500x500 picture (Pillow), then one read back.
from PIL import Image

n = 3500000 * @M@
picture = Image.new("RGB", (500, 500), "white")
pixels = picture.load()
for i in range(n):
    pixels[i % 500, (i * 7) % 500] = (255, 0, 0)
r, g, b = pixels[3, 21]
print(r + g * 256 + b * 65536)
