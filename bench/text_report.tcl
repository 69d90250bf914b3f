# The sales report: lines and cells split by hand, sums kept in arrays, the
# report formatted with format and written beside the data.
fconfigure stdout -encoding utf-8
# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set folder [file dirname [file normalize [info script]]]
  set source [open [file join $folder report_@M@.csv]]
  fconfigure $source -encoding cp932
  set text [read $source]
  close $source
  set count 0
  set quantity 0
  set amount 0
  foreach line [lrange [split [string trimright $text "\n"] "\n"] 1 end] {
    set cells [split $line ","]
    set region [lindex $cells 2]
    set q [lindex $cells 4]
    set a [expr {$q * [lindex $cells 5]}]
    incr count
    incr quantity $q
    incr amount $a
    incr counts($region)
    incr quantities($region) $q
    incr amounts($region) $a
  }
  set report ""
  foreach region [split "北海道,東北,関東,中部,近畿,中国,四国,九州" ","] {
    set n $counts($region)
    set q $quantities($region)
    set a $amounts($region)
    append report $region [format "%8d%10d%14d%10.2f" $n $q $a [expr {double($a) / $q}]] "\r\n"
  }
  append report 合計 [format "%8d%10d%14d%10.2f" $count $quantity $amount [expr {double($amount) / $quantity}]] "\r\n"
  set target [file join $folder report_@M@.txt]
  set out [open $target w]
  fconfigure $out -translation lf -encoding cp932
  puts -nonewline $out $report
  close $out
  set written [open $target]
  fconfigure $written -encoding cp932
  puts -nonewline [read $written]
  close $written
}
main
