# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set n [expr {1400000 * @M@}]
  set a ""
  for {set i 1} {$i <= $n} {incr i} { append a $i "\r\n" }
  set s 0
  foreach line [split [string trimright $a "\r\n"] "\n"] { set s [expr {$s + [string trim $line]}] }
  puts $s
}
main
