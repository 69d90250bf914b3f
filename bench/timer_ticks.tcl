# 10,000 timer ticks, each setting a progress bar's value and a label's text and
# reading the value back (Tk's after, on a virtual display).
package require Tk
fconfigure stdout -encoding utf-8
set n [expr {10000 * @M@}]
ttk::progressbar .bar -maximum $n
label .label
pack .bar .label
set k 0
set s 0
proc tick {} {
  global k s n
  incr k
  .bar configure -value $k
  .label configure -text "刻み$k"
  incr s [expr {int([.bar cget -value])}]
  if {$k < $n} { after 0 tick } else { puts "$s,[.label cget -text]"; exit }
}
after 0 tick
