#!/usr/bin/env bash
# Remakes the seed inputs of the picture readers' corpora (pcx_file, bmp_file, ico_file) with netpbm and
# ImageMagick, and a few hostile headers cut or patched from them. Inputs that once failed stay as they are.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A source picture of w x h with n colours, in blocks and stripes.
ppm() {
  python3 - "$1" "$2" "$3" > "$4" <<'PY'
import sys
w, h, n = map(int, sys.argv[1:4])
t = [(i * 37 % 256, i * 91 % 256, 255 - i * 13 % 256) for i in range(n)]
out = bytearray(b'P6\n%d %d\n255\n' % (w, h))
for y in range(h):
    for x in range(w):
        out += bytes(t[(x // 3 + y * 7 + (x * y) % 5) % n])
sys.stdout.buffer.write(out)
PY
}
# Bytes of a file with the byte at an offset replaced.
patch() { cp "$1" "$4"; printf "$(printf '\\x%02x' "$3")" | dd of="$4" bs=1 seek="$2" conv=notrunc status=none; }

ppm 37 23 200 "$tmp/c200.ppm"
ppm 37 23 16 "$tmp/c16.ppm"
ppm 90 70 16 "$tmp/big16.ppm"
ppm 32 32 16 "$tmp/i16.ppm"
ppm 32 32 200 "$tmp/i200.ppm"
ppm 16 16 16 "$tmp/s16.ppm"

mkdir -p pcx_file bmp_file ico_file
ppmtopcx -8bit "$tmp/c200.ppm" > pcx_file/netpbm_8bit 2>/dev/null
ppmtopcx -packed "$tmp/c16.ppm" > pcx_file/netpbm_4bit_packed 2>/dev/null
ppmtopcx -packed "$tmp/big16.ppm" > pcx_file/netpbm_4bit_larger_than_the_target 2>/dev/null
ppmtopcx "$tmp/c16.ppm" > pcx_file/netpbm_4bit_four_planes 2>/dev/null
convert "$tmp/c200.ppm" -type Palette pcx:pcx_file/imagemagick_8bit
head -c 127 pcx_file/netpbm_8bit > pcx_file/short_header
head -c 300 pcx_file/netpbm_8bit > pcx_file/rows_cut
patch pcx_file/netpbm_8bit 9 0x7f pcx_file/x2_far_right
patch pcx_file/netpbm_8bit 67 0x40 pcx_file/bytes_per_line_large
patch pcx_file/netpbm_4bit_packed 66 0x00 pcx_file/4bit_bytes_per_line_0

ppmtobmp -bpp=4 "$tmp/c16.ppm" > bmp_file/netpbm_4bit 2>/dev/null
ppmtobmp -bpp=8 "$tmp/c200.ppm" > bmp_file/netpbm_8bit 2>/dev/null
ppmtobmp -bpp=24 "$tmp/c16.ppm" > bmp_file/netpbm_24bit 2>/dev/null
convert "$tmp/c200.ppm" -compress None -type Palette BMP3:bmp_file/imagemagick_8bit
convert "$tmp/c200.ppm" -compress RLE -type Palette BMP3:bmp_file/imagemagick_rle8
convert "$tmp/big16.ppm" -compress None -colors 16 -depth 4 -type Palette BMP3:bmp_file/imagemagick_4bit_larger
head -c 40 bmp_file/netpbm_8bit > bmp_file/info_header_cut
head -c 400 bmp_file/netpbm_8bit > bmp_file/rows_cut
patch bmp_file/netpbm_8bit 25 0xff bmp_file/top_down
patch bmp_file/netpbm_8bit 14 12 bmp_file/core_header_size
patch bmp_file/netpbm_8bit 11 0x7f bmp_file/data_offset_far

ppmtowinicon "$tmp/i16.ppm" > ico_file/netpbm_4bit 2>/dev/null
ppmtowinicon "$tmp/i200.ppm" > ico_file/netpbm_8bit 2>/dev/null
ppmtowinicon "$tmp/i16.ppm" "$tmp/s16.ppm" > ico_file/netpbm_two_images 2>/dev/null
head -c 30 ico_file/netpbm_4bit > ico_file/info_header_cut
patch ico_file/netpbm_4bit 6 0 ico_file/width_byte_0
patch ico_file/netpbm_4bit 8 0 ico_file/colour_count_0
patch ico_file/netpbm_4bit 19 0x7f ico_file/offset_far
