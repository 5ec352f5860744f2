#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a private CUPS server whose default printer is a cups-pdf queue, so a test
# can print for real without touching the machine's own printing setup. The command sees
# CUPS_SERVER (the private socket) and RAPIDO_CUPS_PDF_DIR (where the queue writes its PDFs).
# Exits 77 (skipped) with a message when the server cannot be started here.
set -u
skip() { echo "SKIP: $*" >&2; exit 77; }

command -v cupsd >/dev/null || skip "cupsd is not installed (apt-get install cups printer-driver-cups-pdf)"
command -v lpadmin >/dev/null || skip "lpadmin is not installed"
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "$ppd is missing"
[ "$(id -u)" = 0 ] || skip "cups-pdf writes its files only for a server run as root"

work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{etc,spool,cache,state,tmp,log}
chmod 0755 "$work"
# Filters run as an unprivileged user and write their temporary files here.
chmod 1777 "$work/tmp"
sock="$work/cups.sock"

cat >"$work/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing Off
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$work/cups-files.conf" <<CONF
ServerRoot $work/etc
RequestRoot $work/spool
CacheDir $work/cache
StateDir $work/state
TempDir $work/tmp
ErrorLog $work/log/error_log
AccessLog $work/log/access_log
PageLog $work/log/page_log
SystemGroup root
Printcap $work/printcap
FileDevice No
CONF

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" &
pid=$!
export CUPS_SERVER="$sock"
for _ in $(seq 1 100); do
    [ -S "$sock" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || skip "cupsd could not start: $(cat "$work"/log/error_log 2>/dev/null)"
    sleep 0.1
done
lpstat -r >/dev/null 2>&1 || skip "cupsd did not answer on $sock"

lpadmin -p PDF -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo \
    || skip "lpadmin could not add the cups-pdf queue"
lpadmin -d PDF || skip "lpadmin could not make the queue the default"

# cups-pdf writes into the home folder of the job's owner.
export RAPIDO_CUPS_PDF_DIR="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
"$@"
