# Run by: first-match-wins
test first {DeviceConnect opens sim:first} -body {
    DeviceConnect
    simLines {open *}
} -result {{open sim:first}}

