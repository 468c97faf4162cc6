"""pro7/phone's requests of a logged-in showcase customer: the catalogue search
(pr=fnd), the favourites (pr=pre), the cart on the host (pr=vid) and its order
(pr=ord); and an agent's online functions (no pr=). Run as the launcher runs
them, on a home folder of their own holding a small demo company.

    python3 -m unittest discover -s demo-host/tests
"""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import company  # noqa: E402
import hostrun  # noqa: E402
from hostrun import END, ESC, FF, FS, SUCCESS, message, question  # noqa: E402

CARTS = "carrelli-clienti"
RECEIVED = "ordini-ricevuti"
OK, YES, NO = FF + FF, FF + b";" + FF, FF + b"<" + FF
AFTER_ANSWER = ESC + b"Z2" + ESC + b"FP000 "
REFUSED = message(b"Accesso non consentito: codice cliente o password errati")
EMPTY_CART = message(b"Il carrello e' vuoto")
ONLINE_MENU = (ESC + b"CS" + ESC + b"FIFunzioni on line" + ESC + b"FI" + ESC + b"$KF10=Fine#"
               + ESC + b"FVMENU\x0e1. Situazione cliente\x0e2. Ordini ricevuti oggi\x0e3. Fine"
               + b"\x0e\x0eScelta @\x0e\x0e<F10>  Fine\x0e" + ESC + ESC + b"FP001  " + ESC
               + b"FP001" + ESC + b"?  " + FS)


def money(value):
    return ("%.2f" % value).replace(".", ",").encode()


def description(article):
    return (article[3] + article[4]).strip()


def choice(code, text, record):
    """What the client sends when the user taps an item of a host list."""
    return FF + code + b"\t" + text + b" \t" + b"%d" % record + FF


def search(text):
    return FF + text + b"\t\t-999" + FF


def login(code):
    return ["cl=" + code, "pw=pw" + code]


def listed_codes(screen):
    return re.findall(rb"\n([A-Z]{2}[0-9]{6})(?:\+IMGART01)?\|", screen)


class CustomerRequests(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="customer-test-")
        company.generate(cls.home, articles=400, owner=None)
        cls.articles = hostrun.catalogue(cls.home, "art-x-cat1.txt")
        cls.customers = {f[4].decode(): f for f in hostrun.catalogue(cls.home, "clienti.txt")}
        cls.plain = hostrun.plain_customer(cls.home)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home)

    def setUp(self):
        for folder in (CARTS, RECEIVED):
            shutil.rmtree(self.path(folder), ignore_errors=True)

    def path(self, *relative):
        return os.path.join(self.home, *relative)

    def read(self, *relative):
        """The file's bytes, None when there is none."""
        try:
            with open(self.path(*relative), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def put(self, content, *relative):
        os.makedirs(os.path.dirname(self.path(*relative)), exist_ok=True)
        with open(self.path(*relative), "wb") as f:
            f.write(content)

    def last_note(self):
        return self.read("logs", "vetrina.log").decode("cp1252").splitlines()[-1]

    def run_phone(self, *words, answers=b"", user="CLIENTE"):
        done = hostrun.run_phone(self.home, user, words, answers)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(done.stderr, b"")
        return done.stdout

    def net_price(self, article):
        """The unit price of a list 1 customer without discounts of his own."""
        return float(article[5]) * (1 - float(article[6]) / 100)

    def picture_code(self, code):
        has_picture = os.path.isfile(self.path("pict", "arkb", "arti01", "app",
                                               code.decode() + ".png"))
        return code + b"+IMGART01" if has_picture else code

    # --- every request checks the customer ---------------------------------------------

    def test_a_wrong_code_or_password_is_refused_and_touches_no_cart(self):
        code = self.plain
        cart = b"PS000312;Penna;1;1.65;22;\r\n"
        self.put(cart, CARTS, code + ".txt")
        for request in ("fnd", "pre", "vid", "ord"):
            for words in (["cl=" + code, "pw=sbagliata"], ["cl=" + code, "pw=PW" + code],
                          ["cl=" + code], ["cl=999999", "pw=pw999999"], []):
                with self.subTest(request=request, words=words):
                    out = self.run_phone("pr=" + request, *words, answers=YES + OK)
                    self.assertEqual(out, REFUSED + AFTER_ANSWER + END)
                    self.assertRegex(self.last_note(), r"\Apr=%s [0-9]*: rifiutato\Z" % request)
        self.assertEqual(self.read(CARTS, code + ".txt"), cart)
        self.assertIsNone(self.read(RECEIVED, "ordini-clienti.txt"))

    # --- pr=fnd ----------------------------------------------------------------------

    def test_search_lists_the_catalogue_and_finds_code_or_description(self):
        text = b"penna"
        found = [(n, f) for n, f in enumerate(self.articles, start=1)
                 if text in f[2].lower() or text in description(f).lower()]
        last = self.articles[-1]
        answers = (search(b" PENNA ") + FS + b"Q"         # the search, then its page 2
                   + search(last[2].lower())             # a code, in lower case
                   + ESC)
        out = self.run_phone("pr=fnd", *login(self.plain), answers=answers)
        screens = out.split(FS)
        pages = (len(found) + 7) // 8
        self.assertGreater(pages, 1)
        self.assertIn(ESC + b"FICatalogo 1/%d" % ((len(self.articles) + 7) // 8), screens[0])
        self.assertEqual(listed_codes(screens[0]), [f[2] for f in self.articles[:8]])
        self.assertIn(ESC + b'FICatalogo "PENNA" 1/%d' % pages, screens[1])
        self.assertIn(ESC + b"ZIA" + ESC + b"ZGA", screens[1])
        self.assertEqual(listed_codes(screens[1]), [f[2] for _, f in found[:8]])
        self.assertEqual(listed_codes(screens[2]), [f[2] for _, f in found[8:16]])
        for record, f in found[:8]:
            self.assertIn(b"|%s|%s|" % (description(f), f[13]), screens[1])
            self.assertRegex(screens[1], re.escape(f[2]) + rb"(\+IMGART01)?\|[^\n]*\|\|\|%d\n"
                             % record)
        self.assertIn(b'"%s" 1/1' % last[2].lower(), screens[3])
        self.assertEqual(listed_codes(screens[3]), [last[2]])
        self.assertTrue(out.endswith(ESC + b"Z9" + ESC + b"Zz" + END))
        self.assertNotIn(SUCCESS, out)
        self.assertEqual(self.last_note(), "pr=fnd " + self.plain)

    def test_a_search_that_finds_nothing_says_so_and_keeps_the_page(self):
        out = self.run_phone("pr=fnd", *login(self.plain),
                             answers=FS + b"Q" + search(b"zzzz") + OK + ESC)
        screens = out.split(FS)
        self.assertEqual(screens[2], message(b"Nessun articolo trovato: zzzz")[:-1])
        self.assertTrue(screens[3].startswith(AFTER_ANSWER + ESC + b"CS" + ESC + b"FICatalogo 2/"))
        self.assertEqual(listed_codes(screens[3]), [f[2] for f in self.articles[8:16]])

    # --- pr=pre ----------------------------------------------------------------------

    def favourites(self, code):
        out = self.run_phone("pr=pre", *login(code), answers=FS + b"Q" + ESC)
        first, second = out.split(FS)[:2]
        self.assertIn(ESC + b"FIPreferiti 1/2", first)
        self.assertIn(ESC + b"FIPreferiti 2/2", second)
        return out, listed_codes(first) + listed_codes(second)

    def test_favourites_are_a_dozen_of_the_catalogue_the_same_at_every_request(self):
        catalogue = [f[2] for f in self.articles]
        chosen = {}
        for code in (self.plain, "100009", "100017"):
            out, codes = self.favourites(code)
            self.assertEqual(len(set(codes)), 12, code)
            positions = [catalogue.index(c) for c in codes]
            self.assertEqual(positions, sorted(positions), "in the catalogue's order")
            self.assertEqual(self.favourites(code)[0], out, "the same at the next request")
            chosen[code] = set(codes)
        self.assertEqual(len({frozenset(codes) for codes in chosen.values()}), 3)
        self.assertEqual(self.last_note(), "pr=pre 100017")

    # --- the cart on the host -----------------------------------------------------------

    def test_articles_chosen_go_into_the_host_cart_and_pr_vid_lists_them(self):
        code = self.plain
        # One with the article's own discount of list 1, one without.
        first = next(f for f in self.articles if float(f[6]) != 0)
        second = next(f for f in self.articles if float(f[6]) == 0 and f[0] != first[0])
        first_record = self.articles.index(first) + 1
        out = self.run_phone("pr=fnd", *login(code), answers=(
            search(first[2]) + choice(first[2], description(first), first_record) + OK + YES + OK
            + choice(first[2], description(first), first_record) + OK + NO    # not again
            + choice(first[2], description(first), first_record) + OK + YES + OK
            + ESC))
        price = self.net_price(first)
        tell = message(b"%s %s: listino 1 %s, sconto %s, netto %s + IVA %s%%, disponibili %s" % (
            first[2], description(first), money(float(first[5])),
            ("%g" % float(first[6])).replace(".", ",").encode(), money(price), first[13],
            first[14]))
        self.assertIn(tell + AFTER_ANSWER + question(b"Aggiungere al carrello ?") + AFTER_ANSWER
                      + message(b"%s aggiunto al carrello, quantit\xe0 1" % first[2]), out)
        self.assertIn(message(b"%s aggiunto al carrello, quantit\xe0 2" % first[2]), out)
        self.assertNotIn(b"quantit\xe0 3", out)
        # The brand and category list puts into the same cart.
        pair = [f for f in self.articles if f[:2] == second[:2]]
        self.run_phone("pr=art", "cat1=" + second[0].decode(), "cat2=" + second[1].decode(),
                       *login(code), answers=(choice(second[2], description(second),
                                                     pair.index(second) + 1)
                                              + OK + YES + OK + ESC))
        cart = (b"%s;%s;2;%.2f;%s;\r\n" % (first[2], description(first), price, first[13])
                + b"%s;%s;1;%.2f;%s;\r\n" % (second[2], description(second), float(second[5]),
                                             second[13]))
        self.assertEqual(self.read(CARTS, code + ".txt"), cart)

        out = self.run_phone("pr=vid", *login(code),
                             answers=choice(second[2], description(second), 2) + OK + FS + b"D")
        screens = out.split(FS)
        first_amount = b"2 x %s = %s" % (money(price), money(2 * float("%.2f" % price)))
        second_amount = b"1 x %s = %s" % (money(float(second[5])), money(float(second[5])))
        total = 2 * float("%.2f" % price) + float(second[5])
        self.assertIn(ESC + b"FICarrello, totale %s 1/1" % money(total), screens[0])
        self.assertIn(ESC + b"ZGA" + ESC + b"F!Codice|Descrizione|Qta|Importo|||Rec.\n"
                      + b"%s|%s|2|%s|||1\n" % (self.picture_code(first[2]), description(first),
                                               first_amount)
                      + b"%s|%s|1|%s|||2\n" % (self.picture_code(second[2]),
                                               description(second), second_amount)
                      + ESC + b"ZR" + ESC + b"?", screens[0])
        self.assertEqual(screens[1], message(b"%s %s: %s + IVA %s%%" % (
            second[2], description(second), second_amount, second[13]))[:-1])
        self.assertTrue(out.endswith(ESC + b"Z9" + ESC + b"Zz" + END))
        self.assertEqual(self.last_note(), "pr=vid %s: 2 articoli" % code)

    def test_an_empty_cart_says_so(self):
        self.assertEqual(self.run_phone("pr=vid", *login(self.plain), answers=OK),
                         EMPTY_CART + AFTER_ANSWER + END)
        self.assertEqual(self.last_note(), "pr=vid %s: 0 articoli" % self.plain)

    # --- pr=ord ------------------------------------------------------------------------

    def test_an_order_of_an_empty_cart_is_refused(self):
        for cart in (None, b""):
            with self.subTest(cart=cart):
                if cart is not None:
                    self.put(cart, CARTS, self.plain + ".txt")
                self.assertEqual(self.run_phone("pr=ord", *login(self.plain), answers=OK),
                                 EMPTY_CART + AFTER_ANSWER + END)
                self.assertEqual(self.last_note(), "pr=ord %s: carrello vuoto" % self.plain)
        self.assertIsNone(self.read(RECEIVED, "ordini-clienti.txt"))

    def test_an_order_not_confirmed_keeps_the_cart(self):
        cart = b"PS000312;Penna a sfera;3;1.65;22;\r\n"
        self.put(cart, CARTS, "100009.txt")
        for answer in (NO, ESC):
            with self.subTest(answer=answer):
                self.assertEqual(self.run_phone("pr=ord", *login("100009"), answers=answer),
                                 question(b"Confermare l'ordine di 1 articolo ?")
                                 + AFTER_ANSWER + END)
                self.assertEqual(self.read(CARTS, "100009.txt"), cart)
                self.assertEqual(self.last_note(), "pr=ord 100009: non confermato")
        self.assertIsNone(self.read(RECEIVED, "ordini-clienti.txt"))

    def test_a_confirmed_order_goes_to_the_orders_received_and_empties_the_cart(self):
        first = b"PS000312;Penna a sfera;3;1.65;22;\r\nTE000101;T\xe8 verde;1;4.20;10;\r\n"
        second = b"QD004217;Quaderno;10;0.95;22;\r\n"
        received = b""
        for code, cart, count in (("100009", first, b"2 articoli"),
                                  ("100017", second, b"1 articolo")):
            self.put(cart, CARTS, code + ".txt")
            before = time.strftime("%d/%m/%Y %H:%M")
            out = self.run_phone("pr=ord", *login(code), answers=YES + OK)
            after = time.strftime("%d/%m/%Y %H:%M")
            self.assertEqual(out, question(b"Confermare l'ordine di %s ?" % count) + AFTER_ANSWER
                             + SUCCESS + message(b"Ordine ricevuto, grazie") + AFTER_ANSWER + END)
            self.assertEqual(self.read(CARTS, code + ".txt"), b"")
            self.assertEqual(self.last_note(), "pr=ord %s: S %s" % (code, count.decode()))
            orders = self.read(RECEIVED, "ordini-clienti.txt")
            header = orders[len(received):].split(b"\r\n", 1)[0]
            self.assertIn(header, [b"--- ordine del cliente %s, %s ---" % (code.encode(),
                                                                            moment.encode())
                                   for moment in (before, after)])
            received += header + b"\r\n" + cart
            self.assertEqual(orders, received)
        # The emptied cart orders nothing.
        self.assertEqual(self.run_phone("pr=ord", *login("100009"), answers=OK),
                         EMPTY_CART + AFTER_ANSWER + END)

    # --- an agent's online functions (no pr=) -------------------------------------------------

    def received_order(self, customer, day, at, *articles):
        """Lines of ricevuti.txt: an order of (code, quantity) articles and a colour."""
        lines = []
        for code, quantity in articles:
            lines.append([customer, b"001", b"RB30", day, at, code, b"Articolo", b"", quantity,
                          b"1.00", b"", b"", b""])
            lines.append([customer, b"001", b"RB30", day, at, b"", b"BLU", b"", b"1", b"", b"",
                          b"", b""])
        return b"".join(b"".join(f + b";" for f in line) + b"\r\n" for line in lines)

    def test_online_functions_without_a_customer(self):
        out = self.run_phone(answers=b" 1" + OK + OK + b"3 " + OK, user="AGENTE1")
        self.assertEqual(out, ONLINE_MENU + message(b"Scegliere prima un cliente") + AFTER_ANSWER
                         + ONLINE_MENU + SUCCESS + END)
        self.assertEqual(self.last_note(), "pr= AGENTE1 clie=: funzioni on line")
        # Leaving by F10 or escape ends with success too; other choices are refused.
        for answers in (FF + b"D" + FF, ESC, b"9 " + OK + OK + FF + b"D" + FF):
            with self.subTest(answers=answers):
                out = self.run_phone(answers=answers, user="AGENTE1")
                self.assertTrue(out.endswith(ONLINE_MENU + SUCCESS + END))
                self.assertEqual(b"Scelta non valida" in out, answers.startswith(b"9"))

    def test_online_functions_show_the_customer_situation(self):
        customer = self.customers["100001"]
        payments = dict(f[:2] for f in hostrun.catalogue(self.home, "pagamenti.txt"))
        brand, category = company.BRANDS["21"][0], company.CATEGORIES["310"][0]
        rows = [b"100001 " + customer[0], customer[1], customer[2], customer[3],
                b"Agente %s, listino 1" % customer[5], b"Pagamento " + payments[customer[6]],
                b"Sconti:", b"  %s, %s: 15+5" % (brand.encode("cp1252"),
                                                 category.encode("cp1252")),
                b"Prezzi netti: nessuno"]
        rows = [row[:40] for row in rows if row]
        out = self.run_phone("clie=100001 ", answers=b"1 " + OK + FS + b"D" + ESC, user="AGENTE1")
        self.assertEqual(out.split(FS)[1], (
            ESC + b"CS" + ESC + b"FISituazione cliente 100001" + ESC + b"FI" + ESC
            + b"$KF10=Menu#" + ESC + b"FVSITUAZIONE" + b"\x0e" * 13 + b"<F10>  Torna al menu\x0e"
            + ESC + ESC + b"Z1"
            + b"".join(ESC + b"P%02d00" % n + row for n, row in enumerate(rows))
            + ESC + b"Z2" + ESC + b"?"))
        self.assertTrue(out.endswith(FS + ONLINE_MENU + SUCCESS + END))
        self.assertEqual(self.last_note(), "pr= AGENTE1 clie=100001: funzioni on line")
        out = self.run_phone("clie=999999", answers=b"1 " + OK + OK + ESC, user="AGENTE1")
        self.assertIn(message(b"Cliente sconosciuto: 999999"), out)

    def test_online_functions_list_the_orders_received_today(self):
        today = time.strftime("%d%m%y").encode()
        self.put(self.received_order(b"100017", b"010120", b"0900", (b"PS000312", b"5"))
                 + self.received_order(b"100001", today, b"0930", (b"PS000312", b"12"),
                                       (b"QD004217", b"3"))
                 + self.received_order(b"100017", today, b"1015", (b"TE000101", b"1")),
                 RECEIVED, "ricevuti.txt")
        name = {code: self.customers[code][0] for code in ("100001", "100017")}
        out = self.run_phone("clie=100001", user="AGENTE1", answers=(
            b"2 " + OK + search(b"caff") + choice(b"100017", name["100017"], 2) + OK
            + ESC + FF + b"D" + FF))
        screens = out.split(FS)
        self.assertIn(ESC + b"FIOrdini ricevuti oggi 1/1" + ESC + b"FI" + ESC + b"$KF10=Menu#",
                      screens[1])
        self.assertIn(ESC + b"ZGC" + ESC + b"F!Cliente|Ragione sociale||Ordine|||Rec.\n"
                      + b"100001|%s||ore 09:30, 2 articoli|||1\n" % name["100001"]
                      + b"100017|%s||ore 10:15, 1 articolo|||2\n" % name["100017"]
                      + ESC + b"ZR" + ESC + b"?", screens[1])
        self.assertIn(b'Ordini ricevuti oggi "caff" 1/1', screens[2])
        self.assertNotIn(b"100001|", screens[2])
        self.assertEqual(screens[3], message(b"Ordine di %s (100017) delle 10:15: TE000101 x 1"
                                             % name["100017"])[:-1])
        self.assertTrue(out.endswith(ESC + b"Z9" + ESC + b"Zz" + ONLINE_MENU + SUCCESS + END))

    def test_online_functions_without_orders_today(self):
        self.put(self.received_order(b"100017", b"010120", b"0900", (b"PS000312", b"5")),
                 RECEIVED, "ricevuti.txt")
        out = self.run_phone(answers=b"2 " + OK + OK + ESC, user="AGENTE1")
        self.assertEqual(out, ONLINE_MENU + message(b"Nessun ordine ricevuto oggi")
                         + AFTER_ANSWER + ONLINE_MENU + SUCCESS + END)


if __name__ == "__main__":
    unittest.main()
