# Writes the elevation model of the sample terrain tile as an ESRI ASCII
# grid. The tile is one 1 x 1 degree DTED level 1 tile, 1201 x 1201 posts
# 3 arc seconds apart on the degree lines, whose south-west corner is at
# `longitude` E, `latitude` N. The grid covers exactly the tile's extent
# (half a post spacing beyond the degree lines) with `cells` x `cells`
# cells; gdal_translate -outsize 1201 1201 resamples it to the posts, which
# is much faster than working out 1.4 million posts here.
# The terrain is synthetic and the same on every run: seven mountains on a
# plain, a ridge from south-west to north-east, a winding river valley and
# rough ground, between 150 and about 1800 m.
#
#   tclsh terrain.tcl OUTPUT.asc ?cells? ?longitude latitude?

lassign $argv output cells longitude latitude
if {$output eq ""} {
    puts stderr "usage: tclsh terrain.tcl OUTPUT.asc ?cells? ?longitude latitude?"
    exit 2
}
if {$cells eq ""} { set cells 401 }
if {$longitude eq ""} { set longitude 8 }
if {$latitude eq ""} { set latitude 46 }

set postSpacing [expr {1.0 / 1200}]
set extent [expr {1.0 + $postSpacing}]
set cellsize [expr {$extent / $cells}]

# Peaks: x and y from 0 to 1 (west to east, south to north), height in m,
# width.
set peaks {
    0.30 0.70 1300 0.09
    0.40 0.82  700 0.05
    0.62 0.58 1050 0.07
    0.70 0.80  600 0.06
    0.78 0.25  850 0.10
    0.18 0.22  550 0.08
    0.88 0.55  450 0.05
}

# Rough ground: value noise, the sum of four octaves of smoothly
# interpolated pseudo-random lattices (a fixed linear congruential
# sequence, so every run makes the same tile).
set seed 20240611
proc random {} {
    global seed
    set seed [expr {(1103515245 * $seed + 12345) % 2147483648}]
    return [expr {$seed / 2147483648.0 * 2.0 - 1.0}]
}
set octaves {}
foreach {size amplitude} {5 180.0 11 90.0 23 45.0 47 22.0} {
    set lattice {}
    for {set i 0} {$i < ($size + 1) * ($size + 1)} {incr i} { lappend lattice [random] }
    lappend octaves $size $amplitude $lattice
}

proc noise {x y} {
    global octaves
    set sum 0.0
    foreach {size amplitude lattice} $octaves {
        set gx [expr {min($x, 0.999999) * $size}]
        set gy [expr {min($y, 0.999999) * $size}]
        set ix [expr {int($gx)}]
        set iy [expr {int($gy)}]
        set fx [expr {$gx - $ix}]
        set fy [expr {$gy - $iy}]
        set sx [expr {$fx * $fx * (3 - 2 * $fx)}]
        set sy [expr {$fy * $fy * (3 - 2 * $fy)}]
        set row [expr {$iy * ($size + 1) + $ix}]
        set above [expr {$row + $size + 1}]
        set south [expr {[lindex $lattice $row] + $sx * ([lindex $lattice $row+1] - [lindex $lattice $row])}]
        set north [expr {[lindex $lattice $above] + $sx * ([lindex $lattice $above+1] - [lindex $lattice $above])}]
        set sum [expr {$sum + $amplitude * ($south + $sy * ($north - $south))}]
    }
    return $sum
}

proc elevation {x y} {
    global peaks
    set height 450.0
    foreach {px py ph width} $peaks {
        set height [expr {$height + $ph * exp(-(($x - $px) ** 2 + ($y - $py) ** 2) / (2.0 * $width ** 2))}]
    }
    set ridge [expr {($y - 0.15 - 0.75 * $x) / 0.05}]
    set valley [expr {($y - 0.45 - 0.12 * sin(9.0 * $x)) / 0.035}]
    set height [expr {$height + 350.0 * exp(-$ridge * $ridge) - 300.0 * exp(-$valley * $valley)
                      + [noise $x $y]}]
    return [expr {round(max(150.0, $height))}]
}

set f [open $output w]
fconfigure $f -translation lf
puts $f "ncols $cells"
puts $f "nrows $cells"
puts $f "xllcorner [expr {$longitude - $postSpacing / 2}]"
puts $f "yllcorner [expr {$latitude - $postSpacing / 2}]"
puts $f "cellsize $cellsize"
puts $f "NODATA_value -32767"
# Rows run from north to south; a cell's centre gives its x and y.
for {set row [expr {$cells - 1}]} {$row >= 0} {incr row -1} {
    set y [expr {($row + 0.5) * $cellsize - $postSpacing / 2}]
    set line {}
    for {set column 0} {$column < $cells} {incr column} {
        lappend line [elevation [expr {($column + 0.5) * $cellsize - $postSpacing / 2}] $y]
    }
    puts $f $line
}
close $f
