# Run by: unusable-home
test starts {} -body {
    list [waitFor {[rova::dashboard::instrument connected] && [rova::dashboard::readings taken] > 0}] \
        [string match [file join [rova::common::dataFolder] recordings *] [rova::dashboard::readings recording]]
} -result {1 1}

