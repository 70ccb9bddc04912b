# Run by: tkimg-in-rova-exe
set root [file dirname [pwd]]
test dted {img::dted and img::base load from the tree's lib/ and read the shipped tile} -body {
    set version [package require img::dted]
    set library [lindex [package ifneeded img::dted 1.4.16] end]
    set tile [image create photo -format dted -file $root/data/terrain.dt1]
    list $version [package present img::base] \
        [string equal [file dirname [file dirname $library]] $root/lib] \
        [image width $tile] [image height $tile]
} -result {1.4.16 1.4.16 1 1201 1201}
