#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with one folder shared as two computers would see it: an sshd of its own on
# 127.0.0.1 (its own host key, authorized key and port, all in a temporary folder) and two sshfs
# mounts of the folder. The command gets RAPIDO_SHARE_FOLDER (the folder itself) and
# RAPIDO_SHARE_MOUNTS (the two mounts, separated by a colon).
#   with_sshfs_share.sh COMMAND [ARGUMENTS...]
# Exits 77 (skipped) only where FUSE is not available: no /dev/fuse, or the mount refused.
set -euo pipefail

skip() {
  echo "SKIP: $*" >&2
  exit 77
}
for tool in /usr/sbin/sshd ssh-keygen sshfs fusermount3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
done
[ -e /dev/fuse ] || skip "no /dev/fuse on this machine"

work="$(mktemp -d "${TMPDIR:-/tmp}/rapido-share.XXXXXX")"
sshd_pid=""
cleanup() {
  for m in "$work/poste-a" "$work/poste-b"; do
    mountpoint -q "$m" 2>/dev/null && { fusermount3 -u "$m" 2>/dev/null || fusermount3 -uz "$m" || true; }
  done
  [ -n "$sshd_pid" ] && kill "$sshd_pid" 2>/dev/null && wait "$sshd_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/partage" "$work/poste-a" "$work/poste-b"
ssh-keygen -q -t ed25519 -N "" -f "$work/host_key"
ssh-keygen -q -t ed25519 -N "" -f "$work/client_key"
cp "$work/client_key.pub" "$work/authorized_keys"
chmod 600 "$work/authorized_keys"
: >"$work/ssh_config"
# Run as root, sshd wants its privilege separation folder, which the service would have made.
[ "$(id -u)" -ne 0 ] || mkdir -p /run/sshd

# A port of its own: tried until sshd says it listens.
for attempt in 1 2 3 4 5 6 7 8; do
  port=$((20000 + RANDOM % 40000))
  cat >"$work/sshd_config" <<EOF
Port $port
ListenAddress 127.0.0.1
HostKey $work/host_key
AuthorizedKeysFile $work/authorized_keys
PidFile none
StrictModes no
UsePAM no
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
Subsystem sftp internal-sftp
EOF
  /usr/sbin/sshd -D -e -f "$work/sshd_config" 2>"$work/sshd.log" &
  sshd_pid=$!
  for _ in $(seq 50); do
    grep -q "Server listening" "$work/sshd.log" && break
    kill -0 "$sshd_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "Server listening" "$work/sshd.log" && break
  kill "$sshd_pid" 2>/dev/null || true
  wait "$sshd_pid" 2>/dev/null || true
  sshd_pid=""
done
if [ -z "$sshd_pid" ]; then
  cat "$work/sshd.log" >&2
  echo "sshd did not start" >&2
  exit 1
fi
echo "[127.0.0.1]:$port $(cut -d' ' -f1,2 "$work/host_key.pub")" >"$work/known_hosts"

# dir_cache=no: sshfs's cache of names and attributes would hide for 20 s a lock file that the
# other mount released, and the new size of a file the other mount appended to.
for m in poste-a poste-b; do
  if ! sshfs -F "$work/ssh_config" -p "$port" \
    -o "IdentityFile=$work/client_key,IdentitiesOnly=yes,BatchMode=yes" \
    -o "UserKnownHostsFile=$work/known_hosts,StrictHostKeyChecking=yes" \
    -o dir_cache=no \
    "$(id -un)@127.0.0.1:$work/partage" "$work/$m" 2>"$work/sshfs.log"; then
    cat "$work/sshfs.log" >&2
    grep -qiE "/dev/fuse|fusermount|device not found|operation not permitted" "$work/sshfs.log" &&
      skip "the FUSE mount was refused"
    exit 1
  fi
done

RAPIDO_SHARE_FOLDER="$work/partage" RAPIDO_SHARE_MOUNTS="$work/poste-a:$work/poste-b" "$@"
