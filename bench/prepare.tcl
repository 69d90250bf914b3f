# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set n [expr {100000 * @M@}]
  set p ""
  for {set i 1} {$i <= $n} {incr i} { append p "set x \[expr {\$x + $i}\]\n" }
  set x 0
  eval $p
  puts $x
}
main
