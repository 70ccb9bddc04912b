# Run by: unusable-home
test starts {} -body {
    list [waitFor {[rova::instrument connected] && [rova::readings taken] > 0}] \
        [string match [file join [rova::common::dataFolder] recordings *] [rova::readings recording]]
} -result {1 1}

