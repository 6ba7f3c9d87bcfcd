#!/usr/bin/env bash
# Makes a cups-pdf queue (by default "Tamberlox_PDF"), its files going to the folder given.
# The queue is a cups-pdf instance of its own: its device is cups-pdf:/QUEUE, whose settings
# cups-pdf reads from /etc/cups/cups-pdf-QUEUE.conf, written here; the machine's own
# /etc/cups/cups-pdf.conf, and any cups-pdf printer that uses it, stay as they are. Starts
# cupsd when it is not running; reuses it when it is. Needs root. The tests print to the
# queue by name. Only in CI (CI set) does it also make the queue the machine's default
# printer and put the AppArmor profiles of cupsd and cups-pdf in complain mode; elsewhere
# it says what it would change and leaves the machine's printer and profiles alone.
set -euo pipefail
OUT="${1:?usage: cups-pdf-queue.sh OUT_FOLDER [QUEUE]}"
QUEUE="${2:-Tamberlox_PDF}"
case "$QUEUE" in
    *[!A-Za-z0-9_]* | "") echo "queue name must be letters, digits and _: $QUEUE" >&2; exit 1 ;;
esac
mkdir -p "$OUT"
chmod 755 "$OUT"

# AppArmor, where it is on, keeps cups-pdf from writing outside the user's home.
if command -v aa-complain >/dev/null 2>&1 && [ -d /sys/kernel/security/apparmor ]; then
    if [ -n "${CI:-}" ]; then
        aa-complain /usr/sbin/cupsd >/dev/null 2>&1 || true
        aa-complain /usr/lib/cups/backend/cups-pdf >/dev/null 2>&1 || true
    else
        echo "not CI: would put the AppArmor profiles of cupsd and cups-pdf in complain mode" \
             "(aa-complain), so that cups-pdf may write to $OUT; left as they are"
    fi
fi

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    if command -v systemctl >/dev/null 2>&1 && systemctl start cups >/dev/null 2>&1; then
        :
    else
        /usr/sbin/cupsd
    fi
    for _ in $(seq 1 50); do
        lpstat -r 2>/dev/null | grep -q "is running" && break
        sleep 0.2
    done
fi
lpstat -r | grep -q "is running" || { echo "cupsd did not start" >&2; exit 1; }

# The instance's settings (read at every job, so no restart is needed): where it writes,
# every file named with its job number so that two jobs never write the same file, and
# Debian's own choices for the rest.
CONF="/etc/cups/cups-pdf-$QUEUE.conf"
cat > "$CONF.tmp" <<CONF_END
Out $OUT
Label 2
Grp lpadmin
DecodeHexStrings 1
CONF_END
mv "$CONF.tmp" "$CONF"

PPD=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)
[ -n "$PPD" ] || { echo "no cups-pdf PPD found" >&2; exit 1; }
# pdftocairo turns the program's PDF into PostScript that keeps its text searchable.
lpadmin -p "$QUEUE" -v "cups-pdf:/$QUEUE" -P "$PPD" -E -o pdftops-renderer-default=pdftocairo 2>&1 |
    grep -v "deprecated" || true
cupsenable "$QUEUE" 2>/dev/null || true
cupsaccept "$QUEUE" 2>/dev/null || true
if [ -n "${CI:-}" ]; then
    lpadmin -d "$QUEUE"
    lpstat -d
else
    echo "not CI: would make $QUEUE the default printer (lpadmin -d $QUEUE); the default stays" \
         "\"$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')\" and the tests print to $QUEUE by name"
fi
lpstat -v "$QUEUE"
