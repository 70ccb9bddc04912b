# Run by: planted-table
set rova::monitor::periodMs 3600000
set writers {
    rova.lock { rova::instance::release; rova::instance::claim }
    status { rova::monitor::write }
    status.new { rova::monitor::write }
    settings { rova::settings::save }
    rova.log.1 { set rova::failure::logLimit 10; rova::failure::log "a line"; set rova::failure::logLimit 1048576 }
    recording.csv { rova::recording::start [file join [rova::recording::folder] recording.csv] }
    export.csv { rova::dashboard::readings exportCsv [file join [rova::recording::folder] export.csv] }
    meta.meta.new { rova::recording::start [file join [rova::recording::folder] meta.csv]; rova::recording::stop }
}
file mkdir [rova::recording::folder]
foreach kind {FIFO device folder link} {
    if {$kind eq "device" && [exec id -u] != 0} continue
    dict for {name write} $writers {
        set folder [expr {[file extension $name] in {.csv .new} && $name ne "status.new"
                          ? [rova::recording::folder] : [rova::common::dataFolder]}]
        if {$name eq "settings"} { set folder [rova::settings::folder] }
        set path [file join $folder $name]
        test $kind-$name "a $kind planted as $name is refused, left as it was, and said once" -body {
            plant $path $kind
            catch $write
            catch $write
            set outcome [list [untouched $path $kind] [expr {$name eq "rova.log.1" ? 1 : [said $path $kind]}]]
            file delete -force $path $path.victim
            set outcome
        } -result {1 1}
    }
    rova::recording::stop
}
test own-lock {after all of them, the lock is this rova's again} -body {
    rova::instance::release
    list [rova::instance::claim] [lrange [readFile [rova::instance::lockPath]] 0 1]
} -result [list {} [list rova [pid]]]
# The older log's refusals go to standard error, once each.
test older-log {a FIFO, a folder or a link as rova.log.1 is said once on standard error} -body {
    lmap kind {FIFO folder link} {
        regexp -all "rova: [rova::common::dataFolder]/rova.log.1 is a $kind, not a file" [errors]
    }
} -result {1 1 1}
