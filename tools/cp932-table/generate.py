#!/usr/bin/env python3
"""Writes platform/text/cp932_data.inc, the code page 932 table of the device, from glibc's iconv.

Usage: tools/cp932-table/generate.py [OUTPUT]   (default: platform/text/cp932_data.inc)

The table holds the UTF-16 unit of every double-byte code. Single-byte codes follow a rule the
script checks (ASCII as it stands, 0xA1-0xDF the half-width katakana U+FF61-U+FF9F). The
encoder is the inverse of the table (where two codes read as the same unit, the JIS X 0208 or
NEC row 13 or IBM extension code wins over the NEC-selected rows 0xED-0xEE, otherwise the
lower code) plus the JIS X 0208 spellings of platform/include/encoding/jis_pairs.h, which iconv
also writes although no code reads back as them (U+301C with the code of U+FF5E). The script
checks that this is exactly what iconv writes for every BMP unit and fails otherwise, so the
C++ side can rely on the rule.
"""

import ctypes
import ctypes.util
import os
import re
import sys

LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)
# iconv writes 0x5C and 0x7E for the yen sign and the overline; those bytes read back as the
# backslash and the tilde, so the device gives these two units no code.
NO_CODE = {0x00A5, 0x203E}

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p),
                       ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_void_p),
                       ctypes.POINTER(ctypes.c_size_t)]


def converter(to_code, from_code):
    handle = libc.iconv_open(to_code.encode(), from_code.encode())
    if handle in (None, ctypes.c_void_p(-1).value):
        sys.exit(f"iconv cannot convert {from_code} to {to_code}")

    def convert(data):
        libc.iconv(handle, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        target = ctypes.create_string_buffer(16)
        in_ptr = ctypes.c_void_p(ctypes.addressof(source))
        out_ptr = ctypes.c_void_p(ctypes.addressof(target))
        in_left = ctypes.c_size_t(len(data))
        out_left = ctypes.c_size_t(16)
        result = libc.iconv(handle, ctypes.byref(in_ptr), ctypes.byref(in_left),
                            ctypes.byref(out_ptr), ctypes.byref(out_left))
        if result == ctypes.c_size_t(-1).value or in_left.value != 0:
            return None
        return target.raw[:16 - out_left.value]

    return convert


def jis_pairs():
    """The (code page unit, JIS X 0208 unit) pairs of encoding/jis_pairs.h."""
    header = os.path.join(os.path.dirname(__file__), "..", "..", "platform", "include",
                          "encoding", "jis_pairs.h")
    with open(header, encoding="utf-8") as source:
        text = source.read()
    table = text[text.index("kJisPairs[]"):]
    table = table[:table.index("};")]
    pairs = re.findall(r"\{0x([0-9A-F]+), 0x([0-9A-F]+)\}", table)
    return [(int(code_page, 16), int(jis, 16)) for code_page, jis in pairs]


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "platform", "text", "cp932_data.inc")
    decode = converter("UTF-16LE", "CP932")
    encode = converter("CP932", "UTF-16LE")

    def unit_of(code_bytes):
        text = decode(code_bytes)
        if text is None:
            return None
        if len(text) != 2:
            sys.exit(f"code {code_bytes.hex()} reads as more than one unit")
        return int.from_bytes(text, "little")

    for byte in range(0x100):
        if byte in LEADS:
            continue
        expected = byte if byte < 0x80 else (0xFF61 + byte - 0xA1 if 0xA1 <= byte <= 0xDF else None)
        if unit_of(bytes([byte])) != expected:
            sys.exit(f"single byte {byte:02x} does not follow the single-byte rule")

    rows = []
    for lead in LEADS:
        row = []
        for trail in TRAILS:
            unit = unit_of(bytes([lead, trail]))
            if unit == 0 or (unit is not None and 0xD800 <= unit < 0xE000):
                sys.exit(f"code {lead:02x}{trail:02x} reads as unit {unit:04x}")
            row.append(unit or 0)
        rows.append(row)

    # The inverse, as the device builds it.
    inverse = {}
    for byte in range(0x100):
        if byte < 0x80 or 0xA1 <= byte <= 0xDF:
            inverse[byte if byte < 0x80 else 0xFF61 + byte - 0xA1] = byte
    for lead, row in zip(LEADS, rows):
        for trail, unit in zip(TRAILS, row):
            if not unit:
                continue
            code = lead << 8 | trail
            held = inverse.get(unit)
            if held is None or (0xED <= held >> 8 <= 0xEE and not 0xED <= lead <= 0xEE):
                inverse[unit] = code

    for code_page_unit, jis_unit in jis_pairs():
        if jis_unit in inverse or code_page_unit not in inverse:
            sys.exit(f"JIS pair U+{code_page_unit:04X} U+{jis_unit:04X} does not fit the table")
        inverse[jis_unit] = inverse[code_page_unit]

    for unit in range(0x10000):
        if 0xD800 <= unit < 0xE000:
            continue
        written = encode(unit.to_bytes(2, "little"))
        code = None if written is None else int.from_bytes(written, "big")
        if unit in NO_CODE:
            continue
        if inverse.get(unit) != code:
            sys.exit(f"iconv writes U+{unit:04X} as {code}, the inverse as {inverse.get(unit)}")

    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write("// Generated by tools/cp932-table/generate.py from glibc's iconv CP932; do not edit.\n")
        out.write("// The UTF-16 unit of each double-byte code: a row per lead byte (0x81-0x9F, then\n")
        out.write("// 0xE0-0xFC), a column per trail byte (0x40-0xFC); 0 where the code is unassigned.\n")
        out.write(f"constexpr uint16_t kDoubleByteUnits[{len(LEADS)}][{len(TRAILS)}] = {{\n")
        for lead, row in zip(LEADS, rows):
            if not any(row):
                out.write(f"    {{}},  // lead 0x{lead:02X}: no codes\n")
                continue
            out.write(f"    // lead 0x{lead:02X}\n    {{")
            for index, unit in enumerate(row):
                out.write("\n        " if index % 12 == 0 else " ")
                out.write(f"0x{unit:04X}," if unit else "0,")
            out.write("\n    },\n")
        out.write("};\n")


if __name__ == "__main__":
    main()
