# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set s 0
  for {set i 1} {$i <= 5000000 * @M@} {incr i} { set s [expr {$s + $i}] }
  puts $s
}
main
