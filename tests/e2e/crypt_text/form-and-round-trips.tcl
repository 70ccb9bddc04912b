# Run by: form-and-round-trips
proc padded {text} {
    return $text[string repeat " " [expr {8 - [string bytelength $text] % 8}]]
}
# Texts counted in Tcl's internal form: NUL and é are two bytes each.
set texts [list "" abc abcdefg abcdefgh "\x00\x00\x00\x00" "\u00e9\u00e9\u00e9\u00e9" \
               [string repeat x 2551] [string repeat x 2552] [string repeat x 2559]]

test counts {the count is the byte length padded by 1 to 8; count + 1 numbers} -body {
    lmap text $texts {
        set encoded [CryptEncode $text]
        list [lindex $encoded 0] [llength $encoded]
    }
} -result {{8 9} {8 9} {8 9} {16 17} {16 17} {16 17} {2552 2553} {2560 2561} {2560 2561}}

test form {decimal numbers each followed by one space, bytes from -128 to 127} -body {
    set encoded [CryptEncode [string repeat "any text \u00fc " 200]]
    set values [lrange $encoded 1 end]
    set low [tcl::mathfunc::min {*}$values]
    set high [tcl::mathfunc::max {*}$values]
    list [regexp {^(-?[0-9]+ )+$} $encoded] [expr {$low >= -128 && $high <= 127}] \
        [expr {$low < 0 && $high > 0}]
} -result {1 1 1}

# The longest texts too: they encode to a count of 2560.
test round-trip {decoding gives back the text and its padding spaces} -body {
    lmap text [list {*}$texts "h\u00e9llo w\u00f6rld \u4e16\u754c" "a\x00b" "tab\tnew\nline"] {
        set back [CryptDecode {*}[CryptEncode $text]]
        if {$back eq [padded $text]} continue
        list $text $back
    }
} -result {}

# Characters above U+FFFF are held as surrogate pairs; they come back
# as they went in, and real UTF-8 gives their 4-byte form.
test round-trip-astral {a text with a character above U+FFFF comes back unchanged} -body {
    set text "temp [encoding convertfrom utf-8 \xF0\x9F\x8C\xA1] ok"
    set back [string trimright [CryptDecode {*}[CryptEncode $text]]]
    list [expr {$back eq $text}] [string length $back] [binary encode hex [encoding convertto utf-8 $back]]
} -result {1 10 74656d7020f09f8ca1206f6b}

# Numbers CryptEncode never made decipher to any bytes. What comes back
# is still text Tcl can work on: case conversion, its length, and a
# round trip through real UTF-8 that gives the same text.
test decode-any-numbers {random numbers decode to text that every string routine takes} -body {
    expr {srand(7)}
    set faults {}
    for {set i 0} {$i < 300} {incr i} {
        set values [lmap _ [lrepeat 64 x] {expr {int(rand() * 256) - 128}}]
        set t [CryptDecode 64 {*}$values]
        set upper [string toupper $t]
        set lower [string tolower $t]
        if {[string length $upper] != [string length $t] || [string length $lower] != [string length $t]
                || [encoding convertfrom utf-8 [encoding convertto utf-8 $t]] ne $t} {
            lappend faults $values
        }
    }
    set faults
} -result {}

test blocks {equal first blocks give equal first values; encoding is repeatable} -body {
    set one [CryptEncode abcdefgh-one]
    set two [CryptEncode abcdefgh-two]
    list [expr {[lrange $one 1 8] eq [lrange $two 1 8]}] \
        [expr {[lrange $one 9 end] ne [lrange $two 9 end]}] \
        [expr {[CryptEncode abcdefgh-one] eq $one}]
} -result {1 1 1}

set text "Secret \u00fc 42"
set encoded [CryptEncode $text]
set count [lindex $encoded 0]
set values [lrange $encoded 1 end]

test byte-words {every number with the same low 8 bits is the same byte, read as %d reads} -body {
    lmap form {
        {expr {$v & 255}} {expr {$v - 256}} {expr {$v + 1024}} {format "\t%dx" $v}
        {expr {$v < 0 ? $v : "+$v"}}
    } {
        set words [lmap v $values $form]
        set decoded [CryptDecode $count {*}$words]
        if {$decoded eq [padded $text]} continue
        list $form $decoded
    }
} -result {}

test count-word {the count is read as %d reads it; words after the bytes are ignored} -body {
    lmap words [list {*}[lmap word [list " $count" "+$count" "${count}abc" "$count 9"] {
        list $word {*}$values
    }] [list $count {*}$values extra words]] {
        set decoded [CryptDecode {*}$words]
        if {$decoded eq [padded $text]} continue
        list $words $decoded
    }
} -result {}

test count-zero {a count of 0 gives an empty text} -body {
    list [CryptDecode 0] [CryptDecode -0 1 2 3] [CryptDecode " 0x"]
} -result {{} {} {}}

test largest-count {counts of 2559 and 2560 are taken} -body {
    lmap count {2559 2560} {
        set status [catch {CryptDecode $count {*}[lrepeat $count 7]} decoded]
        if {!$status && [string length $decoded] <= $count} continue
        list $count [expr {$status ? $decoded : "[string length $decoded] characters"}]
    }
} -result {}

# Bytes left in the buffer by a longer call must not change a partial
# block: it is completed with zeros.
test partial-block {a count that is no multiple of 8 gives the same text every time} -body {
    CryptDecode 16 {*}[lrepeat 16 5]
    set first [CryptDecode 3 10 20 30]
    CryptDecode 16 {*}[lrepeat 16 -1]
    set second [CryptDecode 3 10 20 30]
    failedChecks [list same-text [expr {$second eq $first}] [list $first $second] \
                      within-count [expr {[string bytelength $first] <= 3}] [string bytelength $first]]
} -result {}

# A block that deciphers to a zero byte comes out shorter than 8 bytes,
# and a block after it changes nothing.
test nul-ends-text {a deciphered zero byte ends the text} -body {
    set found {}
    for {set i 0} {$i < 5000 && [llength $found] < 3} {incr i} {
        set block [list [expr {$i % 256 - 128}] [expr {$i / 256}] 0 0 0 0 0 0]
        if {[string bytelength [CryptDecode 8 {*}$block]] < 8} { lappend found $block }
    }
    lmap block $found {
        expr {[CryptDecode 16 {*}$block {*}[lrange $encoded 1 8]] eq [CryptDecode 8 {*}$block]}
    }
} -result {1 1 1}

