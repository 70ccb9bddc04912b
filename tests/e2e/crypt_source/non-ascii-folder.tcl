# Run by: non-ascii-folder
set folder [file join ../tcl @FOLDER@]
file mkdir $folder
file copy ../tcl/sub.tin $folder/sub.tin
test read {CryptSource reads the twin that file exists finds} -body {
    list [file exists $folder/sub.tin] [CryptSource $folder/sub.itcl] [string equal $tmp $folder/sub.tin]
} -result {1 sub-result 1}

