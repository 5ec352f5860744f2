#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as another computer of the room would run it, beside this one: its own boot id
# and process numbers (its own mount and PID namespaces), and as asked a host name and a machine
# id of its own, a clock set off, another account.
#   as_other_computer.sh [--cloned] [--clock OFFSET] [--uid UID] -- COMMAND [ARGUMENTS...]
#     --cloned        the same host name and /etc/machine-id as this computer (one disk image);
#                     otherwise a host name and a machine id of its own
#     --clock OFFSET  the clock set off by OFFSET, as libfaketime reads it ("+45", "-10m")
#     --uid UID       run as that user (and group) id, with no other group
# Exits 77 (skipped) when namespaces cannot be made here.
set -euo pipefail

cloned=0
clock=""
uid=""
while (($#)); do
  case "$1" in
    --cloned) cloned=1; shift ;;
    --clock) clock="$2"; shift 2 ;;
    --uid) uid="$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "as_other_computer.sh: unknown option $1" >&2; exit 2 ;;
  esac
done

unshare --mount --uts --pid --fork --mount-proc true 2>/dev/null || { echo "SKIP: no namespaces here" >&2; exit 77; }
if [ -n "$clock" ]; then
  # Preloaded without the faketime wrapper, whose semaphore is named after its process number,
  # the same in every computer's own numbering.
  faketime_lib="$(ls /usr/lib/*/faketime/libfaketimeMT.so.1 2>/dev/null | head -n1)"
  [ -n "$faketime_lib" ] || { echo "libfaketime is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
fi

state="$(mktemp -d "${TMPDIR:-/tmp}/rapido-computer.XXXXXX")"
cat /proc/sys/kernel/random/uuid >"$state/boot_id"
if ((cloned)); then
  host="$(hostname)"
else
  host="poste-$(head -c4 /proc/sys/kernel/random/uuid)"
  cat /proc/sys/kernel/random/uuid | tr -d - >"$state/machine-id"
fi
chmod 644 "$state"/*
chmod 755 "$state"

inner=()
[ -n "$uid" ] && inner+=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
if [ -n "$clock" ]; then
  # A clock set off moves the date, not the steady clock; and libfaketime loads first.
  inner+=(env "LD_PRELOAD=$faketime_lib" "FAKETIME=$clock" FAKETIME_DONT_FAKE_MONOTONIC=1
    "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0")
fi

# The state folder goes when the computer's first process ends, however it ends.
exec unshare --mount --uts --pid --fork --mount-proc --kill-child=SIGKILL bash -c '
  state="$1" host="$2"; shift 2
  trap "rm -rf \"$state\"" EXIT
  hostname "$host"
  mount --bind "$state/boot_id" /proc/sys/kernel/random/boot_id
  [ -e "$state/machine-id" ] && mount --bind "$state/machine-id" /etc/machine-id
  "$@"
' as_other_computer "$state" "$host" "${inner[@]}" "$@"
