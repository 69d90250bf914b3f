# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set i 0
  set s 0
  while {$i < 3500000 * @M@} { set i [expr {$i + 1}]; set s [expr {$s + $i * 2}] }
  puts $s
}
main
