# An 8192-wide picture, its right half black, blurred with a box of radius 5
# (Pillow's own box blur: the same box, not the same order of work; the
# runtime's blur feeds pixels already blurred into later averages, as the
# language defines it, so that the white side drifts to 254 except on the
# first rows), then two pixels far from the edge read back.
from PIL import Image, ImageDraw, ImageFilter

height = 3072 * @M@
picture = Image.new("RGB", (8192, height), "white")
ImageDraw.Draw(picture).rectangle((4096, 0, 8191, height - 1), fill=(0, 0, 0))
blurred = picture.filter(ImageFilter.BoxBlur(5))
for x, y in ((100, 0), (4900, 100)):
    r, g, b = blurred.getpixel((x, y))
    print(r + g * 256 + b * 65536)
