def main():
    n = 2000000 * @M@
    s = ""
    for i in range(1, n + 1):
        s += "ab" + str(i)
    print(s[-12:])
    t = ""
    for i in range(1, n + 1):
        t += "c"
    print(t[-3:])


main()
