# The word count: lines split at full-width spaces, words counted in an array.
fconfigure stdout -encoding utf-8
# The work runs in a procedure, where Tcl compiles it, as real scripts do.
proc main {} {
  set folder [file dirname [file normalize [info script]]]
  set source [open [file join $folder words_@M@.txt]]
  fconfigure $source -encoding cp932
  set text [read $source]
  close $source
  set total 0
  foreach line [split [string trimright $text "\n"] "\n"] {
    foreach word [split $line "　"] {
      incr counts($word)
      incr total
    }
  }
  set top 0
  set topWord ""
  set check 0
  foreach {word count} [array get counts] {
    incr check [expr {$count * $count}]
    if {$count > $top} { set top $count; set topWord $word }
  }
  puts "$total,[array size counts],$topWord,$top,$check"
}
main
