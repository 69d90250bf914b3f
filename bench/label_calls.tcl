# The calls run from a procedure, where Tcl compiles them, as real scripts do.
set s 0
proc add {} { global s; set s [expr {$s + 1}] }
proc main {} {
  global s
  for {set i 0} {$i < 5000000 * @M@} {incr i} { add }
  puts $s
}
main
