#!/usr/bin/env bash
# A card that behaves like one in a USB card reader, for measuring the copy to the card
# (run as root): an ext4 image on a loop device, mounted, whose writes the block cgroup
# throttles to a rate (3 MB/s by default). Writes land in the system's page cache first,
# as on a real card; what the device takes is throttled, for the processes in the cgroup.
#
#   tools/throttled_card.sh up FOLDER [SIZE_MB] [RATE_BYTES_PER_S]
#       makes FOLDER/card.img (default 256 MB), a loop device for it, mounts it on
#       FOLDER/card and puts the limit on the device in the cgroup "vesk-card"
#   tools/throttled_card.sh run FOLDER COMMAND [ARGS...]
#       runs the command in that cgroup (vesk-cli convert SOURCE FOLDER/card ...), so the
#       writes it makes the device take (its syncs) go at the card's rate
#   tools/throttled_card.sh written FOLDER
#       the bytes the device has written so far (sectors written of /sys/block/loopN/stat)
#   tools/throttled_card.sh down FOLDER
#       unmounts, detaches the loop device, removes the cgroup (the image stays)
#
# The cgroup is v1's blkio controller (blkio.throttle.write_bps_device) where it is mounted
# at /sys/fs/cgroup/blkio; otherwise v2's io.max on the unified hierarchy. Under v1 only the
# writes a process submits itself are throttled (its fsync, fdatasync, sync_file_range and
# syncfs); the kernel's own write-back of the page cache is not, as v1 cannot tell whose
# pages it writes. That is the case that matters: a copy that waits for its syncs.
set -euo pipefail

cmd="${1:-}"
folder="${2:-}"
[ -n "$cmd" ] && [ -n "$folder" ] || { sed -n '2,20p' "$0"; exit 2; }
image="$folder/card.img"
mountpoint="$folder/card"
group=vesk-card

loop_of() { losetup -j "$image" | head -n1 | cut -d: -f1; }

cgroup_dir() {
    if [ -d /sys/fs/cgroup/blkio ]; then echo /sys/fs/cgroup/blkio/$group
    else echo /sys/fs/cgroup/$group; fi
}

case "$cmd" in
up)
    size="${3:-256}"
    rate="${4:-3145728}"
    mkdir -p "$folder" "$mountpoint"
    if [ ! -f "$image" ]; then
        truncate -s "${size}M" "$image"
        mkfs.ext4 -q -F "$image"
    fi
    loop="$(loop_of)"
    [ -n "$loop" ] || loop="$(losetup -f --show "$image")"
    mountpoint -q "$mountpoint" || mount "$loop" "$mountpoint"
    majmin="$(lsblk -dno MAJ:MIN "$loop" | tr -d ' ')"
    dir="$(cgroup_dir)"
    mkdir -p "$dir"
    if [ -d /sys/fs/cgroup/blkio ]; then
        echo "$majmin $rate" >"$dir/blkio.throttle.write_bps_device"
    else
        echo "+io" >/sys/fs/cgroup/cgroup.subtree_control 2>/dev/null || true
        echo "$majmin wbps=$rate" >"$dir/io.max"
    fi
    echo "card: $mountpoint on $loop ($majmin), writes at $rate bytes/s in cgroup $dir"
    ;;
run)
    shift 2
    dir="$(cgroup_dir)"
    [ -d "$dir" ] || { echo "no cgroup $dir: run 'up' first" >&2; exit 1; }
    # The shell joins the cgroup, then becomes the command.
    echo $$ >"$dir/cgroup.procs"
    exec "$@"
    ;;
written)
    loop="$(loop_of)"
    [ -n "$loop" ] || { echo "no loop device for $image" >&2; exit 1; }
    # Field 7 of the stat file: sectors written, of 512 bytes.
    echo $(( $(awk '{print $7}' "/sys/block/$(basename "$loop")/stat") * 512 ))
    ;;
down)
    loop="$(loop_of)"
    mountpoint -q "$mountpoint" && umount "$mountpoint"
    [ -n "$loop" ] && losetup -d "$loop"
    rmdir "$(cgroup_dir)" 2>/dev/null || true
    ;;
*)
    sed -n '2,20p' "$0"
    exit 2
    ;;
esac
