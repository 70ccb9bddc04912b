# Run by: placement
test restored {the dashboard and the survey come back where and as large as they were} -body {
    waitFor {[winfo exists .survey] && [winfo ismapped .survey]} 5
    pass 300
    list [wm geometry .] [wm geometry .survey]
} -result {820x640+60+40 520x360+300+380}

test zoomed {a maximised window comes back maximised, and goes back to its place} -body {
    wm attributes . -zoomed 1
    waitFor {[winfo width .] > 900} 5
    quitKeepingRova
    set kept [dict get [rova::settings::get geometry] dashboard]
    wm attributes . -zoomed 0
    waitFor {[winfo width .] < 900} 5
    rova::placement::restore . dashboard
    set again [waitFor {[winfo width .] > 900} 5]
    list $kept $again [wm attributes . -zoomed]
} -result {{820x640+60+40 zoomed} 1 1}

test off-screen {a place off the screen (another monitor, once) is moved onto it} -body {
    rova::settings::put geometry [dict replace [rova::settings::get geometry] terrain 5000x4000+3000+2500]
    rova::terrain::openWindow
    update
    pass 300
    inside [frame .terrain] [screen]
} -result 1
