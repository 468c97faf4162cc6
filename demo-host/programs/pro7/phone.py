"""pro7/phone: the demo host's management program for the phone client.

Face 91 (the terminal face) runs a small dialogue that uses every part of the
screen language: menu, customer form, host lists, picture form, price list
pages, message, question, memo, success mark and end. Face 92 (the showcase's
requests) is vetrina.py's: the logins, the registration, the host's article
lists, search, favourites, the customers' carts and orders (cart.py), the orders
and reminders received (orders.py), the agents' online functions; other
requests get success and end. See demo-host/README.md for the screens and the
bytes each one expects.
"""

import argparse
import functools
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lib"))

import hostscreen as hs  # noqa: E402
from phone_data import (  # noqa: E402
    ARTICLES, CUSTOMERS, FORM_FIELDS, FORM_TEMPLATE, HOST_PICTURES, LIST_KINDS,
    LIST_PER_PAGE, LIST_TEMPLATE, MEMO_LINES, MENU_TEMPLATE, PAYMENT_TERMS,
    PICTURE_FOLDER, PICTURE_FORM_CODES, PICTURE_MARK, PICTURE_TEMPLATE,
    PRICE_LIST_PER_PAGE, PRICE_LIST_TEMPLATE, SUPPLIERS)

MENU_CHOICE_WIDTH = 2
MEMO_CARRIER = "M"
SAFE_USER = re.compile(r"[A-Za-z0-9_.-]+\Z")
DIGITS = re.compile(r"[0-9]+\Z")
SEARCH_MARK = "-999"
ARTICLE_BY_CODE = {article[0]: article for article in ARTICLES}


def upper_ascii(text):
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


class PhoneDialogue(hs.Dialogue):
    def __init__(self, terminal, memo_path):
        super().__init__(terminal)
        self.memo_path = memo_path
        self.customers = [dict(c) for c in CUSTOMERS]
        self.current = 0
        self.memo_lines = list(MEMO_LINES)

    def run(self):
        step = self.menu
        while step is not None:
            step = step()

    # --- main menu ---------------------------------------------------------

    def menu(self):
        self.send(hs.menu("DEMO - Menu principale", "Esci", MENU_TEMPLATE, MENU_CHOICE_WIDTH))
        answer = self.term.read_input()
        if answer is None:
            return self.finish
        value, key = answer
        if key == "D":
            return self.finish
        if key:
            return self.menu
        choice = {"1": self.customer_form, "2": functools.partial(self.host_list, "A"),
                  "3": self.messages, "4": self.notes, "5": self.finish,
                  "6": functools.partial(self.host_list, "C"),
                  "7": functools.partial(self.host_list, "T"),
                  "8": self.pictures, "9": self.price_list,
                  "10": functools.partial(self.host_list, "F")}.get(value.strip())
        if choice is None:
            self.tell("Scelta non valida")
            return self.menu
        return choice

    def finish(self):
        self.send(hs.end())
        return None

    # --- customer form -----------------------------------------------------

    def field_value(self, number):
        name, width, numeric = FORM_FIELDS[number - 1]
        text = self.customers[self.current][name]
        return text.rjust(width) if numeric else text.ljust(width)

    def queue_form(self):
        fields = b"".join(hs.field_text(n, self.field_value(n))
                          for n in range(1, len(FORM_FIELDS) + 1))
        self.queued += (hs.clear_screen() + hs.title("DEMO - Clienti")
                        + hs.confirm_caption("Salva") + hs.template("CLIENTE", FORM_TEMPLATE)
                        + fields)

    def store(self, number, value):
        """Keeps a changed value; False when a number field got no number."""
        name, width, numeric = FORM_FIELDS[number - 1]
        value = value.strip()
        if numeric:
            value = value or "0"
            if not DIGITS.match(value):
                self.tell("Valore non numerico: " + value)
                return False
            value = str(int(value))
        elif name != "codice":
            value = upper_ascii(value)
        self.customers[self.current][name] = value[:width]
        self.queued += hs.field_text(number, self.field_value(number))
        return True

    def customer_form(self):
        self.queue_form()
        field = 1
        while True:
            numeric = FORM_FIELDS[field - 1][2]
            self.send(hs.numeric_keypad() if numeric else b"",
                      hs.select_field(field), hs.input_request(self.field_value(field)))
            answer = self.term.read_input()
            if answer is None:
                return self.menu
            value, key = answer
            if value and not self.store(field, value):
                continue
            if key == "D":
                code = self.customers[self.current]["codice"]
                self.tell("Cliente " + code + " salvato", before=hs.success())
                return self.menu
            field = self.form_key(field, key)

    def form_key(self, field, key):
        """Acts on a key of the form; returns the field to ask next."""
        count = len(FORM_FIELDS)
        if key == "":
            return field % count + 1
        if key in ("Q", "I"):
            step = 1 if key == "Q" else -1
            self.current = (self.current + step) % len(self.customers)
        elif key == "R":
            code = max((int(c["codice"]) for c in self.customers if DIGITS.match(c["codice"])),
                       default=0) + 1
            self.customers.append({"codice": "%06d" % code, "listino": "1", "ragione": "",
                                   "citta": "", "prov": "", "fido": "0"})
            self.current = len(self.customers) - 1
        elif key == ">":
            return 3
        elif key == "=":
            self.tell("Ricerca non disponibile")
            return field
        elif key.startswith("V") and DIGITS.match(key[1:]) and 1 <= int(key[1:]) <= count:
            return int(key[1:])
        else:
            return field
        self.queue_form()
        return 1

    # --- price list pages ---------------------------------------------------

    def price_list(self):
        pages = (len(ARTICLES) + PRICE_LIST_PER_PAGE - 1) // PRICE_LIST_PER_PAGE
        page = 0
        while True:
            first = page * PRICE_LIST_PER_PAGE
            rows = b"".join(hs.row_text(2 + i, "%-8s%-22s%8s" % (code, text, price))
                            for i, (code, text, _, price, _) in
                            enumerate(ARTICLES[first:first + PRICE_LIST_PER_PAGE]))
            self.send(hs.clear_screen(), hs.title("DEMO - Listino %d/%d" % (page + 1, pages)),
                      hs.confirm_caption("Menu"), hs.template("LISTINO", PRICE_LIST_TEMPLATE),
                      hs.rows_mode(), rows, hs.fields_mode(), hs.key_request())
            key = self.term.read_key()
            if key in (hs.ENTER, hs.ESCAPE, "D"):
                return self.menu
            if key == "Q":
                page = min(page + 1, pages - 1)
            elif key == "I":
                page = max(page - 1, 0)

    # --- host lists ----------------------------------------------------------

    def list_items(self, kind):
        """(code, description, row) of each item of a list type."""
        if kind == "A":
            return [(code, text, "%s%s|%s|%s|%s|||%d" % (
                        code, PICTURE_MARK if code in HOST_PICTURES else "", text, unit, price,
                        record))
                    for code, text, unit, price, record in ARTICLES]
        if kind in ("C", "F"):
            companies = self.customers if kind == "C" else SUPPLIERS
            return [(c["codice"], c["ragione"], "%s|%s|%s|%s %s|||%d" % (
                        c["codice"], c["ragione"], c["listino"], c["citta"], c["prov"], record))
                    for record, c in enumerate(companies, start=1)]
        return [(code, text, "%s|%s|" % (code, text)) for code, text in PAYMENT_TERMS]

    def host_list(self, kind):
        """Pages of a host list with search and choice; any way out hides it."""
        noun, title, heading = LIST_KINDS[kind]
        items = self.list_items(kind)
        shown, search, page = items, "", 0
        emptying = hs.empty_list()
        while True:
            pages = max(1, (len(shown) + LIST_PER_PAGE - 1) // LIST_PER_PAGE)
            rows = [row for _, _, row in shown[page * LIST_PER_PAGE:(page + 1) * LIST_PER_PAGE]]
            searched = ' "%s"' % search if search else ""
            self.send(hs.clear_screen(),
                      hs.title("%s%s %d/%d" % (title, searched, page + 1, pages)),
                      hs.confirm_caption("Menu"), hs.template("ELENCO", LIST_TEMPLATE), emptying,
                      hs.host_list(kind, heading, rows), hs.key_request())
            emptying = hs.empty_list()
            answer = self.term.read_list_answer()
            if isinstance(answer, tuple) and len(answer) == 3 and answer[2] == SEARCH_MARK:
                text = answer[0].strip()
                found = [item for item in items
                         if text.lower() in item[0].lower() or text.lower() in item[1].lower()]
                if not found:
                    self.tell("Nessuna voce trovata: " + text)
                    continue
                shown, search, page = found, text, 0
                emptying = hs.empty_list(kind)
            elif isinstance(answer, tuple) and len(answer) == 3:
                code = answer[0].strip()
                if not any(item[0] == code for item in items):
                    self.tell("Voce non trovata: " + code)
                    continue
                self.tell("Scelto %s %s (Rec.%s)" % (noun, code, answer[2]))
                break
            elif answer in (hs.ENTER, hs.ESCAPE, "D"):
                break
            elif answer == "Q":
                page = min(page + 1, pages - 1)
            elif answer == "I":
                page = max(page - 1, 0)
        self.queued += hs.hide_list() + hs.empty_list()
        return self.menu

    # --- picture form ----------------------------------------------------------

    def pictures(self):
        """An article with the host's picture of it beside its fields."""
        case = 0
        code = PICTURE_FORM_CODES[case]
        while True:
            _, text, _, price, _ = ARTICLE_BY_CODE[code]
            state = ("assente" if code not in HOST_PICTURES
                     else "vecchia" if HOST_PICTURES[code][1] else "presente")
            self.send(hs.clear_screen(), hs.title("DEMO - Immagini"), hs.confirm_caption("Menu"),
                      hs.template("IMMAGINE", PICTURE_TEMPLATE), hs.field_text(1, code),
                      hs.field_text(3, text.ljust(22)), hs.field_text(4, price.rjust(8)),
                      hs.field_text(5, state.ljust(8)),
                      hs.field_text(2, "$PICT=" + PICTURE_FOLDER + code + ".png"),
                      hs.select_field(1), hs.input_request(code))
            answer = self.term.read_input()
            if answer is None or answer[1] == "D":
                return self.menu
            value, key = answer
            typed = upper_ascii(value.strip())
            if key in ("Q", "I"):
                case = (case + (1 if key == "Q" else -1)) % len(PICTURE_FORM_CODES)
                code = PICTURE_FORM_CODES[case]
            elif typed in ARTICLE_BY_CODE:
                code = typed
            elif typed:
                self.tell("Articolo sconosciuto: " + value.strip())

    # --- message and question ----------------------------------------------

    def messages(self):
        self.tell("Messaggio di prova dal programma pro7/phone")
        text = "Confermi l'invio del messaggio ?"
        while True:
            answer = self.ask(text)
            if answer == "S":
                self.tell("Messaggio inviato", before=hs.success())
                return self.menu
            if answer == "A":
                return self.menu
            text = "Messaggio non inviato: riprovare ?"

    # --- memo ----------------------------------------------------------------

    def notes(self):
        self.send(hs.title("DEMO - Note"), hs.memo(self.memo_lines, MEMO_CARRIER))
        answer = self.term.read_input()
        if answer is None:
            return self.menu
        mark = answer[0][:1]
        if mark == "S":
            self.memo_lines = self.term.read_memo_lines()
            with open(self.memo_path, "wb") as memo_file:
                memo_file.write(b"".join(hs.encode(line) + b"\n" for line in self.memo_lines))
            self.tell("Note salvate", before=hs.success())
        elif mark != "A":
            self.tell("Note non salvate")
        return self.menu


def parse_arguments():
    parser = argparse.ArgumentParser(prog="pro7/phone")
    parser.add_argument("--company", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--face", required=True, choices=["91", "92"])
    parser.add_argument("extra", nargs="*", help="the program's own arguments, e.g. pr=reg")
    return parser.parse_args()


def main():
    args = parse_arguments()
    if args.face == "92":
        # The showcase's requests: logins, registration, article lists, carts, orders (vetrina.py).
        import vetrina
        vetrina.run(args.user, args.extra)
        return
    logs = hs.log_dir()
    received = [os.path.join(logs, "received.log")]
    if SAFE_USER.match(args.user):
        received.append(os.path.join(logs, "received-%s.log" % args.user))
    try:
        with hs.Terminal(received) as terminal:
            PhoneDialogue(terminal, os.path.join(logs, "memo.txt")).run()
    except hs.SessionClosed:
        pass


if __name__ == "__main__":
    main()
