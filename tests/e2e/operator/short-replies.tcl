# Run by: short-replies
test no-identity {no identity is taken from it, and rova.log names the error} -body {
    list [rova::dashboard::instrument identity] [regexp {Replies not understood: the reply to identify holds 20 bytes} \
        [readFile [rova::failure::logPath]]]
} -result {{} 1}

