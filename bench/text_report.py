# The sales report: lines and cells split by hand, sums kept in dictionaries,
# the report formatted with printf-style formats and written beside the data.
import os

REGIONS = "北海道,東北,関東,中部,近畿,中国,四国,九州"


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, "report_@M@.csv"), encoding="cp932", newline="") as source:
        text = source.read()
    count = quantity = amount = 0
    counts, quantities, amounts = {}, {}, {}
    for line in text.splitlines()[1:]:
        cells = line.split(",")
        region = cells[2]
        q = int(cells[4])
        a = q * int(cells[5])
        count += 1
        quantity += q
        amount += a
        counts[region] = counts.get(region, 0) + 1
        quantities[region] = quantities.get(region, 0) + q
        amounts[region] = amounts.get(region, 0) + a
    report = ""
    for region in REGIONS.split(","):
        n, q, a = counts[region], quantities[region], amounts[region]
        report += region + "%8d" % n + "%10d" % q + "%14d" % a + "%10.2f" % (a / q) + "\r\n"
    report += "合計" + "%8d" % count + "%10d" % quantity + "%14d" % amount + "%10.2f" % (amount / quantity) + "\r\n"
    target = os.path.join(folder, "report_@M@.txt")
    with open(target, "w", encoding="cp932", newline="") as out:
        out.write(report)
    with open(target, encoding="cp932") as written:
        print(written.read(), end="")


main()
