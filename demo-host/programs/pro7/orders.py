"""pro7/phone, face 92: what the showcase hands over to the company.

The client first uploads a file by SFTP to web/ordini/app/, named after the
showcase user in lower case, then makes its request:

    pr=ord2     utente-USER.txt, the order archive: its orders not yet received
                are appended to ~/ordini-ricevuti/ricevuti.txt as they came
    pr=mailcli  utente-USER-conford.txt, the order summary: appended to
                ~/ordini-ricevuti/posta.txt under a header, as a reminder to mail

The agents' online functions list the day's orders of ricevuti.txt.

The archive is Windows-1252 text with CR LF line ends; each line is 13 or 14
fields, each closed by ';': customer, agent, payment, date DDMMYY, time HHMM,
then an article (code, two descriptions, quantity, price, three discounts, VAT
optionally), or a colour or a note of the article above (article code empty).
An order is the run of lines with the same customer, date and time.
"""

import fcntl
import os
import re

HOME = os.path.expanduser("~")
UPLOADS = os.path.join(HOME, "web", "ordini", "app")
RECEIVED = os.path.join(HOME, "ordini-ricevuti")
RECEIVED_ORDERS = os.path.join(RECEIVED, "ricevuti.txt")
OUTBOX = os.path.join(RECEIVED, "posta.txt")
SWITCH = os.path.join(RECEIVED, "modo")
ENCODING = "cp1252"
EOL = b"\r\n"
SAFE_USER = re.compile(r"[a-z0-9_.-]+\Z")
DATE = re.compile(rb"[0-9]{6}\Z")
TIME = re.compile(rb"[0-9]{4}\Z")
FIELD_COUNTS = (13, 14)
ARTICLE_CODE = 5
QUANTITY = 8


class Refused(Exception):
    """The request cannot be done; the text tells the user why, in Italian."""


def uploaded(user, suffix):
    """The content of the user's web/ordini/app/utente-USER<suffix>.txt."""
    name = user.strip().lower()
    if not SAFE_USER.match(name):
        raise Refused("Utente non valido: " + user)
    file_name = "utente-%s%s.txt" % (name, suffix)
    try:
        with open(os.path.join(UPLOADS, file_name), "rb") as upload:
            return upload.read()
    except FileNotFoundError:
        raise Refused("File non ricevuto dalla sede: " + file_name) from None


def order_key(fields):
    """What tells orders apart: customer, date and time."""
    return fields[0], fields[3], fields[4]


def line_fields(number, line):
    """The fields of an archive line, checked; Refused when it is out of shape."""
    fields = line.split(b";")
    if fields.pop() != b"":
        problem = "l'ultimo campo non è chiuso da ;"
    elif len(fields) not in FIELD_COUNTS:
        problem = "13 o 14 campi attesi, trovati %d" % len(fields)
    elif not DATE.match(fields[3]):
        problem = "data non di 6 cifre"
    elif not TIME.match(fields[4]):
        problem = "ora non di 4 cifre"
    else:
        return fields
    raise Refused("Archivio ordini non valido, riga %d: %s" % (number, problem))


def orders_of(archive):
    """The archive's orders in its order, each (key, its lines with their CR LF)."""
    if not archive:
        raise Refused("Archivio ordini vuoto")
    if not archive.endswith(EOL):
        raise Refused("Archivio ordini non valido: l'ultima riga non termina con CR LF")
    orders = []
    for number, line in enumerate(archive[:-len(EOL)].split(EOL), start=1):
        fields = line_fields(number, line)
        key = order_key(fields)
        if orders and orders[-1][0] == key:
            orders[-1][1].append(line + EOL)
        elif fields[ARTICLE_CODE]:
            orders.append((key, [line + EOL]))
        else:
            raise Refused("Archivio ordini non valido, riga %d: colore o nota senza il suo "
                          "articolo" % number)
    return orders


def take_in(user):
    """Appends the user's uploaded orders that ricevuti.txt does not hold yet,
    so that a transmission sent again adds nothing; (new orders, orders already
    received)."""
    orders = orders_of(uploaded(user, ""))
    os.makedirs(RECEIVED, exist_ok=True)
    with open(RECEIVED_ORDERS, "a+b") as received:
        # Two transmissions at once must not both find an order missing.
        fcntl.flock(received, fcntl.LOCK_EX)
        received.seek(0)
        known = {order_key(line.split(b";")) for line in received}
        new = [lines for key, lines in orders if key not in known]
        received.write(b"".join(line for lines in new for line in lines))
    return len(new), len(orders) - len(new)


def received_on(day):
    """The orders of ricevuti.txt dated day (DDMMYY, bytes), in the file's order,
    each (key, its lines with their CR LF)."""
    try:
        with open(RECEIVED_ORDERS, "rb") as received:
            archive = received.read()
    except FileNotFoundError:
        return []
    return [order for order in orders_of(archive) if order[0][1] == day] if archive else []


def post_reminder(user, customer):
    """Appends the user's uploaded order summary to posta.txt, under the line
    "--- promemoria per cliente CODE (user) ---"."""
    if not customer:
        raise Refused("Codice cliente mancante")
    summary = uploaded(user, "-conford")
    if summary and not summary.endswith(b"\n"):
        summary += EOL
    header = "--- promemoria per cliente %s (%s) ---" % (customer, user.strip().lower())
    os.makedirs(RECEIVED, exist_ok=True)
    with open(OUTBOX, "ab") as outbox:
        outbox.write(header.encode(ENCODING, "replace") + EOL + summary)


def switch():
    """The word in ~/ordini-ricevuti/modo ("" without one), which the client's
    tests use to make pr=ord2 refuse the orders or break off."""
    try:
        with open(SWITCH, "rb") as mode:
            return mode.read().decode(ENCODING, "replace").strip()
    except OSError:
        return ""
