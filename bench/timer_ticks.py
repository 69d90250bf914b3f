# 10,000 timer ticks, each setting a progress bar's value and a label's text,
# then reading the value back (tkinter's after(), on a virtual display).
import tkinter as tk
from tkinter import ttk

n = 10000 * @M@
root = tk.Tk()
bar = ttk.Progressbar(root, maximum=n)
bar.pack()
label = tk.Label(root)
label.pack()
state = {"k": 0, "s": 0}


def tick():
    state["k"] += 1
    k = state["k"]
    bar["value"] = k
    label["text"] = "刻み" + str(k)
    state["s"] += int(bar["value"])
    if k < n:
        root.after(0, tick)
    else:
        print(f"{state['s']},{label['text']}")
        root.destroy()


root.after(0, tick)
root.mainloop()
