"""pro7/phone's order transmission (pr=ord2) and reminder e-mail (pr=mailcli),
run as the launcher runs them, each test on a home folder of its own.

    python3 -m unittest discover -s demo-host/tests
"""

import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import hostrun  # noqa: E402
from hostrun import END, ESC, FF, SUCCESS, message  # noqa: E402

UPLOADS = "web/ordini/app"
RECEIVED = "ordini-ricevuti"
TRANSMIT = ["pr=ord2", "age=001"]
ANSWER_OK = FF + FF


def line(*fields):
    return b"".join(field + b";" for field in fields) + b"\r\n"


def article(customer, time, code, vat=()):
    return line(customer, b"001", b"RB30", b"150124", time, code, b"Penna a sfera Onda",
                b" punta media 1,0 mm", b"12", b"1.65", b"10", b"5", b"", *vat)


def colour(customer, time, name, quantity):
    return line(customer, b"001", b"RB30", b"150124", time, b"", name, b"", quantity,
                b"", b"", b"", b"")


def remark(customer, time, text):
    return line(customer, b"001", b"RB30", b"150124", time, b"", text, b"", b"", b"", b"", b"",
                b"")


def refusal(text):
    """A message, then (once it is answered) the end without the success mark."""
    return message(text) + ESC + b"Z2" + ESC + b"FP000 " + END


# Three orders: two for the same customer a few minutes apart, one with VAT fields.
ORDER_A = (article(b"100001", b"0930", b"PS000312") + colour(b"100001", b"0930", b"BLU", b"8")
           + colour(b"100001", b"0930", b"ROSSO", b"4")
           + remark(b"100001", b"0930", b"Consegna al mattino, pi\xf9 presto possibile"))
ORDER_B = (article(b"100009", b"0945", b"QD004217", (b"22",))
           + article(b"100009", b"0945", b"PS000322", (b"22",))
           + remark(b"100009", b"0945", b"Telefonare prima"))
ORDER_C = article(b"100001", b"1010", b"TE000101", (b"10",))


class Transmission(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="orders-test-")
        self.addCleanup(shutil.rmtree, self.home)

    def path(self, relative):
        return os.path.join(self.home, relative)

    def put(self, relative, content):
        os.makedirs(os.path.dirname(self.path(relative)), exist_ok=True)
        with open(self.path(relative), "wb") as f:
            f.write(content)

    def read(self, relative):
        """The file's bytes, None when there is none."""
        try:
            with open(self.path(relative), "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def upload(self, content, name="utente-zudeze.txt"):
        self.put(os.path.join(UPLOADS, name), content)

    def received(self):
        return self.read(os.path.join(RECEIVED, "ricevuti.txt"))

    def switch(self, word):
        self.put(os.path.join(RECEIVED, "modo"), word)

    def last_note(self):
        return self.read("logs/vetrina.log").decode("cp1252").splitlines()[-1]

    def request(self, *words, user="ZUDEZE", answers=b"", status=0):
        done = hostrun.run_phone(self.home, user, words, answers)
        self.assertEqual(done.returncode, status, done.stderr.decode(errors="replace"))
        self.assertEqual(done.stderr, b"")
        return done.stdout

    # --- pr=ord2 -------------------------------------------------------------------

    def test_two_orders_are_recorded_as_uploaded_and_answered_with_success(self):
        self.upload(ORDER_A + ORDER_B)
        self.assertEqual(self.request(*TRANSMIT), SUCCESS + END)
        self.assertEqual(self.received(), ORDER_A + ORDER_B)
        self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: S 2 nuovi, 0 già ricevuti")

    def test_a_retry_adds_only_the_orders_not_yet_received(self):
        self.upload(ORDER_A + ORDER_B)
        self.request(*TRANSMIT)
        self.assertEqual(self.request(*TRANSMIT), SUCCESS + END)
        self.assertEqual(self.received(), ORDER_A + ORDER_B)
        self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: S 0 nuovi, 2 già ricevuti")
        # ORDER_C has ORDER_A's customer and date, but another time: a new order.
        self.upload(ORDER_B + ORDER_C)
        self.assertEqual(self.request(*TRANSMIT), SUCCESS + END)
        self.assertEqual(self.received(), ORDER_A + ORDER_B + ORDER_C)
        self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: S 1 nuovi, 1 già ricevuti")

    def test_malformed_or_missing_archives_are_refused_and_nothing_is_recorded(self):
        valid = article(b"100001", b"0930", b"PS000312")
        bad = "Archivio ordini non valido, riga "
        cases = [
            (None, "File non ricevuto dalla sede: utente-zudeze.txt"),
            (b"", "Archivio ordini vuoto"),
            ((ORDER_A + ORDER_B)[:-2],
             "Archivio ordini non valido: l'ultima riga non termina con CR LF"),
            (ORDER_A.replace(b"\r\n", b"\n"),
             "Archivio ordini non valido: l'ultima riga non termina con CR LF"),
            (valid[:-2] + b"x\r\n", bad + "1: l'ultimo campo non è chiuso da ;"),
            (valid[:-3] + b"\r\n", bad + "1: 13 o 14 campi attesi, trovati 12"),
            (valid + valid[:-2] + b"22;0;\r\n", bad + "2: 13 o 14 campi attesi, trovati 15"),
            (valid.replace(b";150124;", b";15012;"), bad + "1: data non di 6 cifre"),
            (valid.replace(b";150124;", b";15gen4;"), bad + "1: data non di 6 cifre"),
            (valid.replace(b";0930;", b";930;"), bad + "1: ora non di 4 cifre"),
            (valid.replace(b";0930;", b";09:30;"), bad + "1: ora non di 4 cifre"),
            (colour(b"100001", b"0930", b"BLU", b"8") + valid,
             bad + "1: colore o nota senza il suo articolo"),
            # The note's time makes it an order of its own, without an article.
            (ORDER_B + remark(b"100009", b"0946", b"Telefonare prima"),
             bad + "4: colore o nota senza il suo articolo"),
        ]
        self.put(os.path.join(RECEIVED, "ricevuti.txt"), ORDER_C)
        for archive, text in cases:
            with self.subTest(text=text, archive=archive):
                name = os.path.join(UPLOADS, "utente-zudeze.txt")
                if archive is None:
                    if os.path.exists(self.path(name)):
                        os.remove(self.path(name))
                else:
                    self.upload(archive)
                self.assertEqual(self.request(*TRANSMIT, answers=ANSWER_OK),
                                 refusal(text.encode("cp1252")))
                self.assertEqual(self.received(), ORDER_C)
                self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: rifiutato, " + text)

    def test_a_user_that_cannot_name_a_file_is_refused(self):
        self.upload(ORDER_A)
        # What "utente-x/../zudeze.txt" would name.
        os.makedirs(self.path(os.path.join(UPLOADS, "utente-x")))
        self.put(os.path.join(UPLOADS, "zudeze.txt"), ORDER_A)
        for user in ("x/../zudeze", "", "a b"):
            with self.subTest(user=user):
                self.assertEqual(self.request(*TRANSMIT, user=user, answers=ANSWER_OK),
                                 refusal(("Utente non valido: " + user).encode()))
        self.assertIsNone(self.received())

    # --- the switch ~/ordini-ricevuti/modo --------------------------------------------

    def test_each_switch_word(self):
        # word, exit status, what the client gets, what is recorded, the log's note
        refused = refusal(b"Ordini rifiutati dalla sede")
        cases = [
            (b"rifiuta", 0, refused, None, "rifiutato, Ordini rifiutati dalla sede"),
            (b"rifiuta\r\n", 0, refused, None, "rifiutato, Ordini rifiutati dalla sede"),
            (b"cade-prima", 1, b"", None, "cade-prima"),
            (b"cade-dopo", 1, b"", ORDER_A + ORDER_B, "2 nuovi, 0 già ricevuti, cade-dopo"),
            (b"normale", 0, SUCCESS + END, ORDER_A + ORDER_B, "S 2 nuovi, 0 già ricevuti"),
        ]
        self.upload(ORDER_A + ORDER_B)
        for word, status, answer, recorded, note in cases:
            with self.subTest(word=word):
                self.switch(word)
                self.assertEqual(self.request(*TRANSMIT, answers=ANSWER_OK, status=status),
                                 answer)
                self.assertEqual(self.received(), recorded)
                self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: " + note)
                if recorded:
                    os.remove(self.path(os.path.join(RECEIVED, "ricevuti.txt")))

    def test_the_switch_is_read_at_each_request_and_a_retry_after_a_break_succeeds(self):
        self.upload(ORDER_A + ORDER_B)
        self.switch(b"rifiuta")
        self.assertNotIn(SUCCESS, self.request(*TRANSMIT, answers=ANSWER_OK))
        self.switch(b"cade-dopo")
        self.assertEqual(self.request(*TRANSMIT, status=1), b"")
        os.remove(self.path(os.path.join(RECEIVED, "modo")))
        # The client did not see the success mark and sends the same orders again.
        self.assertEqual(self.request(*TRANSMIT), SUCCESS + END)
        self.assertEqual(self.received(), ORDER_A + ORDER_B)
        self.assertEqual(self.last_note(), "pr=ord2 ZUDEZE age=001: S 0 nuovi, 2 già ricevuti")

    # --- pr=mailcli ----------------------------------------------------------------

    def test_reminders_are_appended_to_the_outbox(self):
        first = b"Riepilogo ordine del 15/01/24\r\nPS000312 Penna a sfera Onda 12 pz\r\n"
        second = b"Riepilogo ordine del 15/01/24\r\nTE000101 T\xe8 verde"
        self.upload(first, "utente-zudeze-conford.txt")
        self.assertEqual(self.request("pr=mailcli", "clie=100001"), SUCCESS + END)
        self.assertEqual(self.last_note(), "pr=mailcli ZUDEZE clie=100001: S")
        self.upload(second, "utente-zudeze-conford.txt")
        self.assertEqual(self.request("pr=mailcli", "clie= 100009 "), SUCCESS + END)
        self.assertEqual(self.read(os.path.join(RECEIVED, "posta.txt")),
                         b"--- promemoria per cliente 100001 (zudeze) ---\r\n" + first
                         + b"--- promemoria per cliente 100009 (zudeze) ---\r\n" + second
                         + b"\r\n")

    def test_a_reminder_without_its_summary_or_customer_ends_without_success(self):
        self.upload(ORDER_A)  # the order archive is not the summary
        self.upload(b"Riepilogo\r\n", "utente-altro-conford.txt")
        for words, note in (
                (["pr=mailcli", "clie=100001"],
                 "clie=100001: rifiutato, File non ricevuto dalla sede: "
                 "utente-zudeze-conford.txt"),
                (["pr=mailcli"], "clie=: rifiutato, Codice cliente mancante")):
            with self.subTest(words=words):
                self.assertEqual(self.request(*words), END)
                self.assertEqual(self.last_note(), "pr=mailcli ZUDEZE " + note)
        self.assertIsNone(self.read(os.path.join(RECEIVED, "posta.txt")))


if __name__ == "__main__":
    unittest.main()
