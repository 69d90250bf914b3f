# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set size [expr {1500000 * @M@}]
  set a [string repeat "abc," $size]
  set b [string map {"," ";"} $a]
  set start 0
  set n 0
  for {set k 1} {$k <= $size} {incr k} {
    set pos [string first "," $a $start]
    set piece [string range $a $start [expr {$pos - 1}]]
    set start [expr {$pos + 1}]
    set n $k
  }
  puts "$n,[string length $b],[string range $b end-5 end]"
}
main
