def main():
    n = 100000 * @M@
    p = ""
    for i in range(1, n + 1):
        p += "x = x + " + str(i) + "\n"
    scope = {"x": 0}
    exec(p, scope)
    print(scope["x"])


main()
