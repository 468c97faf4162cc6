"""pro7/phone's showcase requests (face 92), run as the launcher runs them, on a
home folder of their own holding a small demo company.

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
from hostrun import END, ESC, FF, FS, SUCCESS, fields  # noqa: E402

VETRINA = "web/vetrina-app"


class Showcase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.mkdtemp(prefix="vetrina-test-")
        company.generate(cls.home, articles=400, owner=None)
        cls.customers = hostrun.catalogue(cls.home, "clienti.txt")
        cls.articles = hostrun.catalogue(cls.home, "art-x-cat1.txt")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.home)

    def run_phone(self, user, *words, answers=b"", face="92"):
        """Runs pro7/phone as ./vozodovev does; returns what it wrote."""
        done = hostrun.run_phone(self.home, user, words, answers, face)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(done.stderr, b"")
        return done.stdout

    def session_path(self, user):
        return os.path.join(self.home, VETRINA, "sessione-%s.txt" % user)

    def remove_session(self, user):
        if os.path.exists(self.session_path(user)):
            os.remove(self.session_path(user))

    # --- agent login --------------------------------------------------------------

    def test_agent_login_publishes_todays_session_with_its_options(self):
        self.remove_session("agente1")
        before = time.strftime("%d%m%y")
        self.assertEqual(self.run_phone("AGENTE1", "pr=log2", "pw=agente1"), SUCCESS + END)
        after = time.strftime("%d%m%y")
        with open(self.session_path("agente1"), "rb") as f:
            lines = f.read().split(b"\r\n")
        self.assertEqual(lines[-1], b"")
        self.assertIn(lines[0], (b"001  " + before.encode(), b"001  " + after.encode()))
        self.assertEqual(lines[1:-1], [
            b"FLG[1]=R", b"FLG[2]=R", b"FLG[3]=S", b"NMI[1]=1", b"FLG[4]=N", b"FLG[5]=S",
            b"FLG[6]=S", b"FLG[7]=S", b"FLG[8]=S", b"FLG[9]=S", b"FLG[10]=S", b"FLG[11]=S",
            b"FLG[13]=S", b"FLG[14]=N", b"FLG[15]=N", b"FLG[16]=N", b"FLG[17]=N"])

    def test_office_user_is_every_agent_and_the_user_is_matched_in_any_case(self):
        self.remove_session("ufficio")
        self.assertEqual(self.run_phone("Ufficio", "pr=log2", "pw=ufficio   "), SUCCESS + END)
        with open(self.session_path("ufficio"), "rb") as f:
            first, rest = f.read().split(b"\r\n", 1)
        self.assertRegex(first, rb"\A {5}[0-9]{6}\Z")
        self.assertIn(b"NMI[1]=3\r\n", rest)

    def test_agent_login_refused_publishes_nothing(self):
        for user, words in (("AGENTE2", ["pr=log2", "pw=agente1"]), ("AGENTE2", ["pr=log2", "pw="]),
                            ("AGENTE2", ["pr=log2"]), ("CLIENTE", ["pr=log2", "pw=agente2"]),
                            ("NESSUNO", ["pr=log2", "pw=nessuno"])):
            self.remove_session(user.lower())
            self.assertEqual(self.run_phone(user, *words), END, (user, words))
            self.assertFalse(os.path.exists(self.session_path(user.lower())), user)

    # --- customer login -----------------------------------------------------------

    def test_customer_login_right_and_wrong_passwords(self):
        code = self.customers[17][4].decode()
        self.assertEqual(self.run_phone("CLIENTE", "pr=log", "cl=" + code, "pw=pw" + code),
                         SUCCESS + END)
        # as the client sends a saved password: padded with blanks
        self.assertEqual(self.run_phone("CLIENTE", "pr=log", "cl=" + code, "pw=pw%s  " % code),
                         SUCCESS + END)
        for words in (["cl=" + code, "pw=pw" + code.upper() + "x"], ["cl=" + code, "pw="],
                      ["cl=" + code, "pw=PW" + code], ["cl=999999", "pw=pw999999"],
                      ["cl=", "pw=pw"], []):
            self.assertEqual(self.run_phone("CLIENTE", "pr=log", *words), END, words)

    def test_other_requests_keep_success_and_end(self):
        for words in (["pr=sta", "clie=100001"], ["pr=xyz"], ["pr="]):
            self.assertEqual(self.run_phone("AGENTE1", *words), SUCCESS + END, words)

    def test_terminal_face_still_starts_on_its_menu(self):
        out = self.run_phone("TEST", answers=b"\x0cD\x0c", face="91")
        self.assertIn(b"DEMO - Menu principale", out)
        self.assertTrue(out.endswith(END))

    # --- registration -------------------------------------------------------------

    def test_registration_dialogue_checks_and_records_the_request(self):
        answers = (FF + b"D" + FF                  # F10 at once: a required field is empty
                   + FF + FF                       # OK
                   + b"Cartoleria Prova;1" + FF + FF
                   + b"Via Roma 1" + FF + FF
                   + b"2210" + FF + FF             # a CAP of four digits
                   + FF + FF                       # OK
                   + b"22100" + FF + FF
                   + b"co" + FF + FF
                   + b"Cant\xf9" + FF + FF
                   + FF + FF                       # telephone left empty
                   + b"info@prova.it" + FF + b"D" + FF
                   + FF + b";" + FF                # Si
                   + FF + FF)                      # OK
        out = self.run_phone("CLIENTE", "pr=reg", answers=answers)
        self.assertIn(b"Registrazione nuovo cliente", out)
        self.assertIn(ESC + b"{" + ESC + b"?Campo obbligatorio: Ragione sociale" + FS, out)
        self.assertIn(ESC + b"{" + ESC + b"?CAP non valido: 2210" + FS, out)
        self.assertIn(ESC + b"}" + ESC + b"?Confermi l'invio della richiesta di registrazione ?" + FS,
                      out)
        self.assertIn(ESC + b"FP004CO", out)
        self.assertIn(SUCCESS + ESC + b"{" + ESC + b"?Richiesta inviata: ricever\xe0 codice cliente",
                      out)
        self.assertTrue(out.endswith(END))
        with open(os.path.join(self.home, "logs", "registrazioni.txt"), "rb") as f:
            last = f.read().split(b"\r\n")[-2]
        self.assertRegex(last, rb"\A[0-9]{6};[0-9]{4};")
        self.assertEqual(fields(last)[2:], [b"Cartoleria Prova,1", b"Via Roma 1", b"22100", b"CO",
                                            b"Cant\xf9", b"", b"info@prova.it", b""])

    def test_registration_abandoned_ends_without_success(self):
        out = self.run_phone("CLIENTE", "pr=reg", answers=b"Mario" + FF + FF + ESC)
        self.assertTrue(out.endswith(END))
        self.assertNotIn(SUCCESS, out)

    # --- the host's article list ----------------------------------------------------

    def big_pair(self):
        """A pair of more than one page, with a discounted article on its first page."""
        pairs = {}
        for f in self.articles:
            pairs.setdefault((f[0], f[1]), []).append(f)
        return next(pair for pair, found in pairs.items()
                    if len(found) > 8 and any(f[6] != b"0" for f in found[:8]))

    @staticmethod
    def shown_price(article):
        """The price column of a list 1 customer without discounts of his own."""
        def money(value):
            return ("%.2f" % value).replace(".", ",").encode()
        price, discount = float(article[5]), float(article[6])
        if not discount:
            return money(price)
        return money(price) + b" sc." + ("%g" % discount).replace(".", ",").encode() \
            + b" = " + money(price * (1 - discount / 100))

    def test_article_list_pages_choice_and_search(self):
        code = hostrun.plain_customer(self.home)
        brand, category = self.big_pair()
        mine = [f for f in self.articles if (f[0], f[1]) == (brand, category)]
        pages = (len(mine) + 7) // 8
        ninth = mine[8]
        ninth_text = (ninth[3] + ninth[4]).strip()
        answers = (FS + b"Q"                                   # next page
                   + FF + ninth[2] + b"\t" + ninth_text + b" \t9" + FF
                   + FF + FF                                   # OK
                   + FF + b"<" + FF                            # not into the cart
                   + FF + b"zzzz\t\t-999" + FF                # a search that finds nothing
                   + FF + FF                                   # OK
                   + ESC)
        out = self.run_phone("CLIENTE", "pr=art", "cat1=" + brand.decode() + "  ",
                             "cat2=" + category.decode(), "cl=" + code, "pw=pw" + code,
                             answers=answers)
        screens = out.split(FS)
        first = screens[0]
        rows = re.findall(rb"\n([A-Z]{2}[0-9]{6})(?:\+IMGART01)?\|", first)
        self.assertEqual(rows, [f[2] for f in mine[:8]])
        for record, f in enumerate(mine[:8], start=1):
            self.assertIn(b"|%s|%s|%s|||%d\n" % ((f[3] + f[4]).strip(), f[13], self.shown_price(f),
                                                  record), first)
        self.assertIn(b" 1/%d" % pages, first)
        self.assertIn(ESC + b"ZGA", first)
        self.assertIn(b" 2/%d" % pages, screens[1])
        self.assertIn(b"\n" + ninth[2], screens[1])
        self.assertIn(b"|" + ninth_text + b"|" + ninth[13] + b"|" + self.shown_price(ninth)
                      + b"|||9\n", screens[1])
        self.assertIn(ESC + b"{" + ESC + b"?" + ninth[2] + b" " + ninth_text + b": listino 1 ",
                      screens[2])
        self.assertTrue(screens[3].endswith(ESC + b"}" + ESC + b"?Aggiungere al carrello ?"))
        self.assertIn(b" 2/%d" % pages, screens[4])
        self.assertIn(b"Nessun articolo trovato: zzzz", screens[5])
        self.assertTrue(out.endswith(ESC + b"Z9" + ESC + b"Zz" + END))

    def test_article_list_refuses_a_wrong_password(self):
        code = hostrun.plain_customer(self.home)
        brand, category = self.big_pair()
        out = self.run_phone("CLIENTE", "pr=art", "cat1=" + brand.decode(),
                             "cat2=" + category.decode(), "cl=" + code, "pw=sbagliata",
                             answers=FF + FF)
        self.assertIn(b"Accesso non consentito", out)
        self.assertNotIn(ESC + b"ZG", out)
        self.assertTrue(out.endswith(END))

    def test_article_list_of_a_pair_without_articles_says_so(self):
        code = hostrun.plain_customer(self.home)
        out = self.run_phone("CLIENTE", "pr=art", "cat1=99", "cat2=999", "cl=" + code,
                             "pw=pw" + code, answers=FF + FF)
        self.assertIn(ESC + b"{" + ESC + b"?Nessun articolo per il marchio 99 e la categoria 999"
                      + FS, out)
        self.assertNotIn(ESC + b"ZG", out)
        self.assertTrue(out.endswith(END))

    def test_article_list_applies_net_prices(self):
        with open(os.path.join(self.home, VETRINA, "netti.txt"), "rb") as f:
            customer, article, net, _ = fields(f.readline())
        pair = next((f[0], f[1]) for f in self.articles if f[2] == article)
        out = self.run_phone("CLIENTE", "pr=art", "cat1=" + pair[0].decode(),
                             "cat2=" + pair[1].decode(), "cl=" + customer.decode(),
                             "pw=pw" + customer.decode(),
                             answers=b"".join(FS + b"Q" for _ in range(40)) + ESC)
        shown = ("netto %.2f" % float(net)).replace(".", ",").encode()
        self.assertRegex(out, re.escape(article) + rb"(\+IMGART01)?\|[^|]*\|[^|]*\|"
                         + re.escape(shown) + rb"\|")


if __name__ == "__main__":
    unittest.main()
