# Run by: no-send-command no-send
test send-gone {rova and its console have no send, and are no Tk application of the registry} -body {
    list [info commands send] [console eval {info commands send}] [winfo interps]
} -result {{} {} {}}
