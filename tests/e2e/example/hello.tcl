# Run by: hello-protected hello-instrument hello-plain
@HELPERS@
CryptSource ../tcl/hello_rovaGUI.itcl
after 0 {
    test window {hello's window, its text and its buttons} -body {
        list [wm title .] [.text get] [winfo class .encipher] [winfo class .quit] [bind all <F12>]
    } -result {hello {a text to protect} TButton TButton {console show}}
    test encipher {Encipher shows CryptEncode's numbers and the text read back} -body {
        .text delete 0 end
        .text insert 0 "caf\u00e9 \[1\] \$x"
        .encipher invoke
        list [string equal [.numbers cget -text] [CryptEncode "caf\u00e9 \[1\] \$x"]] [.back cget -text]
    } -result [list 1 "read back: caf\u00e9 \[1\] \$x"]
    test instrument {the line for the instrument} -body {
        waitFor {[.instrument cget -text] ne ""}
        .instrument cget -text
    } -result {@INSTRUMENT@}
    test puts {its puts went to Tk's console (on Windows only when stdout goes nowhere)} -body {
        string match "*hello: started from [pwd]*" [console eval {.console get 1.0 end}]
    } -result @IN_CONSOLE@
    finishScenario
}
