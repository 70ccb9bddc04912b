# Run by: dashboard-modes
CryptSource ../tcl/shipped_rovaGUI.itcl
after 500 {
    test plain {the sources ran as they are: no tmp, the dashboard's window is up} -body {
        list [info exists ::tmp] [winfo exists .values] [string match rova* [wm title .]] \
            [expr {[info exists ::auto_start] ? $::auto_start : 0}]
    } -result [list 0 1 1 @AUTO@]
    # Its lock and files are in the run's own folders, never the home's,
    # which another test or the developer's own rova may be using (the
    # Windows build's are in the test's own Wine prefix).
    test own-folders {the data and settings folders are the run's own} -constraints unix -body {
        set tree [file dirname [pwd]]
        failedChecks [list data [string equal [rova::common::dataFolder] [file join $tree data rova]] \
                              [rova::common::dataFolder] \
                          config [string equal [rova::common::configFolder] [file join $tree config rova]] \
                              [rova::common::configFolder] \
                          lock [file exists [rova::instance::lockPath]] [rova::instance::lockPath]]
    } -result {}
    # The author's host: the console needs no PIN, even with one set.
    test console-free {the console opens without the service PIN} -body {
        rova::settings::put servicePin [rova::pin::hash 1234]
        console hide
        rova::dashboard::showConsole
        list [winfo exists .pinCheck] [console eval {wm state .}]
    } -result {0 normal}
    finishScenario
}
