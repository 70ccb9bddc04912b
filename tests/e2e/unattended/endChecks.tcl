# Run by: quit-ends sigterm-ends
test recording {rova auto records before it is ended} -body {
    waitFor {[rova::dashboard::readings recorded] >= 2 && [rova::status::state connection] eq "connected"}
} -result 1
