# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set s 0
  set n 0
  while {$n < 4000000 * @M@} { incr n; set s [expr {$s + $n}] }
  puts $s
}
main
