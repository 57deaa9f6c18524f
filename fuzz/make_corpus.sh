#!/usr/bin/env bash
# Makes the seed corpora of fuzz/corpus/<target>/ from the sample BBS of
# examples/bbs. Run from anywhere; the seeds are committed.
set -euo pipefail
cd "$(dirname "$0")/.."
bbs=examples/bbs/PCB
out=fuzz/corpus
sep='<<ZR>>'
rm -rf "$out"
mkdir -p "$out"/{pcboard_sys,users,zr_dat,pcboard_dat,command_line,run,explain,configuration}

# A copy of a file with `text` written over it at `offset`.
patched() {  # file offset text
  local tmp; tmp=$(mktemp)
  cp "$1" "$tmp"
  printf '%s' "$3" | dd of="$tmp" bs=1 seek="$2" conv=notrunc status=none
  cat "$tmp"; rm -f "$tmp"
}

# PCBOARD.SYS: the sample caller (remote, 2400), a local login, a seven-bit
# line, and a short file.
cp $bbs/PCBOARD.SYS "$out/pcboard_sys/remote_2400"
patched $bbs/PCBOARD.SYS 18 "Local" > "$out/pcboard_sys/local"
patched $bbs/PCBOARD.SYS 11 "7" > "$out/pcboard_sys/seven_bit"
head -c 100 $bbs/PCBOARD.SYS > "$out/pcboard_sys/short"

# USERS: two bytes of record number, then the file.
for n in 1 3 5 9; do
  { printf "\\x$(printf %02x $n)\\x00"; cat $bbs/MAIN/USERS; } > "$out/users/record_$n"
done

# ZR.DAT: the sample, a locked rate with a doorway CHAIN.TXT, and five lines.
cp $bbs/ZR.DAT "$out/zr_dat/sample"
printf 'BOARD\r\nSAM\r\nSYSOP\r\nCOM1\r\n19200\r\nh\r\nd:\\doors\r\nCHAIN.TXT' > "$out/zr_dat/locked_doorway"
head -n 5 $bbs/ZR.DAT > "$out/zr_dat/five_lines"

# PCBOARD.DAT: the sample, and line 29 in lower case.
cp $bbs/PCBOARD.DAT "$out/pcboard_dat/sample"
sed '29s/USERS/users/' $bbs/PCBOARD.DAT > "$out/pcboard_dat/lower_case"

# Command line, QVXIN, QVXOUT, QVXERR.
cl() { printf '%s' "$2" > "$out/command_line/$1"; }
cl typical "FORCE${sep}C:\\PCB${sep}D:\\OUT\\${sep}D:\\ERR"
cl paths "pcb14 c:\\pcb d:\\out -D -N2 -T30 -AMY_DOOR"
cl doorway "DOORWAY -D${sep}C:\\PCB${sep}${sep}D:\\ERR\\"
cl usage "   "
cl too_many "A B C D E${sep}C:\\PCB"
cl double_blank "GAP  C:\\PCB -T12.5${sep}C:\\PCB"

# Whole runs: options, ZR.DAT, PCBOARD.SYS, PCBOARD.DAT, USERS, clock.
host() { cat $bbs/ZR.DAT; printf '%s' "$sep"; cat "$1"; printf '%s' "$sep"; cat $bbs/PCBOARD.DAT; printf '%s' "$sep"; cat $bbs/MAIN/USERS; }
{ printf '%s' "$sep"; host $bbs/PCBOARD.SYS; } > "$out/run/sample"
{ printf '%s' "-D -N2 -T30 -AMY_DOOR${sep}"; host $bbs/PCBOARD.SYS; printf '%s\x2e\x0b\x15\x17\x3b\x3b\x00\x01' "$sep"; } > "$out/run/options_midnight"
local_sys=$(mktemp); patched $bbs/PCBOARD.SYS 18 "Local" > "$local_sys"
{ printf '%s' "-T5${sep}"; host "$local_sys"; } > "$out/run/local"
rm -f "$local_sys"
{ printf '%s' "${sep}"; cat $bbs/ZR.DAT; printf '%s' "$sep"; cat $bbs/PCBOARD.SYS; } > "$out/run/no_pcboard_dat"

# Whole runs that read a drop file: the host files, a clock of nine bytes
# (the last picks the door type), then the drop file; one of each shape.
drop() {  # name door-type-byte file-bytes
  { printf '%s' "$sep"; host $bbs/PCBOARD.SYS; printf "%s\x2e\x0b\x15\x14\x11\x05\x00\x00\x$2%s" "$sep" "$sep"; printf "$3"; } > "$out/run/$1"
}
drop drop_door32_telnet 01 '2\r\n5\r\n38400\r\nBoard\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n2\r\n'
drop drop_door_sys_short 04 'COM1:\n38400\nN\n3\n38400\ny\nn\ny\nn\nJane Doe\nHere\n1\n2\npw\n50\n12\n12/20/26\n3600\n60\ngr\n'
drop drop_chain_local 18 '5\nzed\nZED ZULU\n \n30\nM\n0\n12/01/26\n80\n25\n60\n0\n0\n1\n0\n    3300.00\n\n\nlog\nKB\n0\nDen\nOp\n'
drop drop_dorinfo 0e 'Hub\r\nAl\r\nAdmin\r\nCOM2\r\n2400 BAUD,N,8,1\r\n0\r\nBOB\r\nBROWN\r\nDenver\r\n2\r\n100\r\n90\r\n'
drop drop_bbsdev_socket 01 '1.0\r\nsocket\r\n5\r\nRen\303\251e\r\nu-4711\r\n132\r\n50\r\nY\r\nN\r\n\r\n2026-12-22T21:17:05Z\r\nUTF-8\r\nde-DE\r\nBoard 1.0\r\nCaf\303\251\r\nSam\r\n100\r\n3\r\nN\r\n'
drop drop_bbsdev_stdio 05 '1.2\nstdio\n\nJOHN Q PUBLIC\n3\n80\n0\ny\nN\n\n\nIBM437\nen-US\nB\nBBS\nSYSOP\n30\n1\nY\nextra\n'
# The faults of the second round of trust: a UTF-16 DOOR.SYS, one whose lines
# end in LF CR, DOOR32.SYS sockets 2^32 and 2^31, a node 1e3, a caller named
# sysop with no sysop named, a name with escapes and an 8-bit CSI, and a
# DOOR.SYS giving 10 minutes and 1000 credits (read with -T5 by the options).
drop drop_door_sys_utf16 04 'C\0O\0M\0001\0:\0\r\0\n\0003\0008\0004\0000\0000\0\r\0\n\0'
drop drop_door_sys_lf_cr 04 'COM1:\n\r38400\n\rN\n\r3\n\r38400\n\ry\n\rn\n\ry\n\rn\n\rJane Doe\n\r'
drop drop_door32_socket_2_32 01 '2\r\n4294967296\r\n38400\r\nBoard\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n2\r\n'
drop drop_door32_socket_2_31 01 '2\r\n2147483648\r\n38400\r\nBoard\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n2\r\n'
drop drop_door32_node_1e3 01 '2\r\n5\r\n38400\r\nBoard\r\n42\r\nJohn Smith\r\nJohnny\r\n20\r\n45\r\n1\r\n1e3\r\n'
drop drop_door32_named_sysop 01 '2\r\n5\r\n38400\r\nBoard\r\n42\r\nsysop\r\nsysop\r\n20\r\n45\r\n1\r\n2\r\n'
drop drop_door32_escapes 01 '2\r\n5\r\n38400\r\nBoard\r\n42\r\nEVE \033]0;X\007\033[2J\2336n\377\r\nJohnny\r\n20\r\n45\r\n1\r\n2\r\n'
{ printf '%s' "-T5${sep}"; host $bbs/PCBOARD.SYS; printf "%s\x2e\x0b\x15\x14\x11\x05\x00\x00\x04%s" "$sep" "$sep"
  printf 'COM1:\r\n2400\r\nN\r\n1\r\n2400\r\nY\r\nN\r\nN\r\nN\r\nJOHN DOE\r\nX\r\n\r\n\r\n\r\n10\r\n1\r\n01/01/26\r\n600\r\n10\r\nGR\r\n'
  for n in $(seq 21 41); do printf '\r\n'; done; printf '1000\r\n'; } > "$out/run/drop_door_sys_credits_forced"

# Explanations: the kind's number in the catalogue (its high bit: by the
# file's name), a --record, then the file. PCBOARD.DAT's line 29 with a
# terminal's escapes, a dense error log, ZR.DAT, a DOOR.SYS of escapes.
explain() {  # name kind-byte record-byte
  { printf "\x$2\x$3"; cat; } > "$out/explain/$1"
}
awk 'NR == 29 { printf "C:\\PCB\\\033]0;OWNED\007\033[2J\2336n\\\r\n"; next } { print }' $bbs/PCBOARD.DAT |
  explain pcboard_dat_escapes 80 00
head -c 65536 /dev/zero | tr '\0' '\n' | explain errors_lf 7f 00
cat $bbs/ZR.DAT | explain zr_dat 7d 00
printf 'COM1:\r\n\033[2J\r\nN\r\n1e3\r\n' | explain door_sys_escapes 83 00
printf '%069d%069d' 0 0 | explain activity_two 7e 02

# Whole runs with something else at a host file's name: the tenth clock
# byte makes ZR.DAT or USERS a pipe, or puts a long tail after PCBOARD.DAT.
shaped() {  # name shape-byte
  { printf '%s' "$sep"; host $bbs/PCBOARD.SYS; printf "%s\x2e\x0b\x15\x14\x11\x05\x00\x00\x00\x$2" "$sep"; } > "$out/run/$1"
}
shaped pipe_at_zr_dat 01
shaped pipe_at_users 04
shaped long_pcboard_dat 07

# The configuration file: one of four nodes, one in DOS lines with a BOM
# and blanks about, and three faults (an unknown key, a node that is none,
# no closing bracket).
printf '[board]\nboard = THE HUB\ndrives = C=/srv/bbs/c;D=/srv/doors\ninput = C:\\PCB\\NODE{node}\\\noutput = D:\\LORD\\NODE{node}\\\nactivity = C:\\PCB\\\ndoorway = D:\\WAY\\{node}\\\ndoorway_kind = DOOR32.SYS\n\n[node 3]\nboard = NODE THREE\nquiet = Y\n' > "$out/configuration/four_nodes"
printf '\xef\xbb\xbf; comment\r\n# another\r\n  [ Board ]  \r\n  Board   =   A ; B  \r\nsysop_first=SAM\r\nlocked_rate =\r\n[NODE 007]\r\nports = COM2=/dev/ttyS1;COM1=\r\n' > "$out/configuration/dos_lines"
printf '[board]\nborad = X\n' > "$out/configuration/unknown_key"
printf '[node x]\nboard = X\n' > "$out/configuration/no_node"
printf '[board\nboard = X\n' > "$out/configuration/no_bracket"

ls -R "$out" | head -50
