# Run by: stale-at-start
test stale-at-start {a stale lock whose pid another process has and whose port is silent is taken over} -body {
    set outcome [list [waitFor {[rova::dashboard::readings recorded] >= 3}] [lrange [readFile [rova::instance::lockPath]] 0 1]]
    unlisten
    endSleeper
    set outcome
} -result [list 1 [list rova [pid]]]
