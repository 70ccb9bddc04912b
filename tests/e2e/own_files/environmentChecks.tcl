# Run by: environment
set saved [array get ::env]
set home [file normalize ~$::tcl_platform(user)]
foreach {case name value} {
    tilde-home HOME ~
    relative-home HOME bin
    dotted-home HOME ./home
    relative-data XDG_DATA_HOME data
    tilde-data XDG_DATA_HOME ~/data
    relative-config XDG_CONFIG_HOME config/rova
} {
    test environment-$case "$name=$value is left out, and the default stands" -body {
        unset -nocomplain ::env(HOME) ::env(XDG_DATA_HOME) ::env(XDG_CONFIG_HOME)
        set ::env($name) $value
        set folders [list [rova::common::dataFolder] [rova::common::configFolder]]
        set ignored [rova::common::ignoredEnvironment]
        array set ::env $saved
        rova::dashboard::logEnvironment
        failedChecks [list home-folders [expr {$folders eq [list $home/.local/share/rova $home/.config/rova]}] $folders \
                          said-ignored [string match "$name \"$value\" *, so it is ignored" [lindex $ignored end]] \
                              $ignored \
                          logged [expr {[string first "$name \"$value\"" [log]] >= 0}] {}]
    } -result {}
    dict unset rova::common::ignored $name
}
test environment-absolute {absolute folders are taken as they are} -body {
    list [rova::common::dataFolder] [rova::common::configFolder]
} -result [list [file join $::env(XDG_DATA_HOME) rova] [file join $::env(XDG_CONFIG_HOME) rova]]
