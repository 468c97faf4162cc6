"""pro7/phone, face 92: the showcase customers' carts, kept on the host, and the
orders they confirm.

    ~/carrelli-clienti/CODE.txt            a customer's cart, one line an article:
                                           code; description; quantity; unit price; VAT
    ~/ordini-ricevuti/ordini-clienti.txt   the confirmed orders: a header line
                                           "--- ordine del cliente CODE, DD/MM/YYYY HH:MM ---",
                                           then the cart's lines as they were

Windows-1252 text with CR LF line ends, every field closed by ';'. The unit
price is the customer's (discounts applied) when the article went into the
cart, with a point and two decimals.
"""

import collections
import os
import time

HOME = os.path.expanduser("~")
CARTS = os.path.join(HOME, "carrelli-clienti")
CUSTOMER_ORDERS = os.path.join(HOME, "ordini-ricevuti", "ordini-clienti.txt")
ENCODING = "cp1252"
EOL = b"\r\n"

Line = collections.namedtuple("Line", "code description quantity price vat")


def cart_path(customer):
    return os.path.join(CARTS, customer + ".txt")


def line_bytes(line):
    fields = [line.code, line.description, str(line.quantity), "%.2f" % line.price, line.vat]
    return "".join(field + ";" for field in fields).encode(ENCODING, "replace") + EOL


def lines(customer):
    """The customer's cart, in the order the articles went into it; [] when there is none."""
    try:
        with open(cart_path(customer), "rb") as cart:
            records = [line.rstrip(b"\r\n").decode(ENCODING, "replace").split(";")
                       for line in cart]
    except FileNotFoundError:
        return []
    return [Line(code, text, int(quantity), float(price), vat)
            for code, text, quantity, price, vat, *_ in records]


def write(customer, content):
    """Replaces the customer's cart whole: written aside, then renamed."""
    os.makedirs(CARTS, exist_ok=True)
    temporary = os.path.join(CARTS, ".%s.tmp-%d" % (customer, os.getpid()))
    with open(temporary, "wb") as out:
        out.write(content)
    os.replace(temporary, cart_path(customer))


def add(customer, code, description, price, vat):
    """One more of an article in the customer's cart (a new line with quantity 1,
    or one more on its line, at the price it went in with); its quantity now."""
    cart = lines(customer)
    at = next((n for n, line in enumerate(cart) if line.code == code), None)
    if at is None:
        at = len(cart)
        cart.append(Line(code, description, 1, price, vat))
    else:
        cart[at] = cart[at]._replace(quantity=cart[at].quantity + 1)
    write(customer, b"".join(line_bytes(line) for line in cart))
    return cart[at].quantity


def place_order(customer, cart):
    """Appends the cart's lines to the confirmed orders under their header, then
    empties the cart."""
    header = "--- ordine del cliente %s, %s ---" % (customer, time.strftime("%d/%m/%Y %H:%M"))
    os.makedirs(os.path.dirname(CUSTOMER_ORDERS), exist_ok=True)
    with open(CUSTOMER_ORDERS, "ab") as received:
        received.write(header.encode(ENCODING) + EOL
                       + b"".join(line_bytes(line) for line in cart))
    write(customer, b"")
