"""pro7/phone, face 92: the showcase's requests, by their pr= argument.

    pr=log2 pw=PASSWORD                   an agent logs in (the user is the launch line's)
    pr=log cl=CODE pw=PASSWORD            a customer logs in
    pr=reg                                a new customer asks to be registered
    pr=art cat1=BRAND cat2=CATEGORY cl=CODE pw=PASSWORD
                                          the articles of a brand and category, as a host list
    pr=ord2 age=AGENT                     the orders the client has uploaded are taken in
    pr=mailcli clie=CODE                  the order summary it has uploaded goes to the outbox
    anything else (pr=fnd, no pr= at all, ...): success and end

The logins, the orders and the reminder answer with the success mark and the
end command, or without the success mark. The agents' session file goes to
web/vetrina-app/, where the client fetches it. The customers and the catalogue
are the demo company's files in web/vetrina-app/ (company.py writes them); the
orders and reminders received are orders.py's. Every request is noted in
~/logs/vetrina.log; the dialogues log the bytes they receive like face 91 does,
in ~/logs/vetrina-received.log (and vetrina-received-USER.log).
"""

import os
import re
import time

import hostscreen as hs
import orders

HOME = os.path.expanduser("~")
CATALOGUE = os.path.join(HOME, "web", "vetrina-app")
ENCODING = "cp1252"
EOL = b"\r\n"
SAFE_USER = re.compile(r"[A-Za-z0-9_.-]+\Z")
DIGITS = re.compile(r"[0-9]+\Z")
EMAIL = re.compile(r"[^@\s]+@[^@\s]+\.[^@\s]+\Z")
SEARCH_MARK = "-999"
PICTURE_MARK = "+IMGART01"
ARTICLE_PICTURES = os.path.join(HOME, "pict", "arkb", "arti01", "app")
LIST_PER_PAGE = 8

# The session options in the order the session file lists them: FLG[1] and
# FLG[2] lay the grid pages out ("R" pictures, "L" the logo), NMI[1] is a
# digit, the others are "S" (on) or "N" (off).
OPTION_NAMES = ["FLG[1]=", "FLG[2]=", "FLG[3]=", "NMI[1]=", "FLG[4]=", "FLG[5]=", "FLG[6]=",
                "FLG[7]=", "FLG[8]=", "FLG[9]=", "FLG[10]=", "FLG[11]=", "FLG[13]=",
                "FLG[14]=", "FLG[15]=", "FLG[16]=", "FLG[17]="]

# The agents: Zudeze user (any case) -> password, agent code (blank: all
# agents), the value of each option in OPTION_NAMES order.
AGENTS = {
    "AGENTE1": ("agente1", "001", "RRS1NSSSSSSSSNNNN"),
    "AGENTE2": ("agente2", "002", "RRN1SNNNNNNNNNNNN"),
    "AGENTE3": ("agente3", "003", "RRS1NSSSNSNSSSSSS"),
    "UFFICIO": ("ufficio", "", "RRS3NSSSSSSSSSNNN"),
    # The program's built-in profile (no hosts.dat yet) logs in as ZUDEZE.
    "ZUDEZE": ("zudeze", "001", "RRS1NSSSSSSSSNNNN"),
}


def customer_password(code):
    """Every demo customer's password: "pw" followed by the customer code."""
    return "pw" + code


def encode(text):
    return text.encode(ENCODING, "replace")


def decode(data):
    return data.decode(ENCODING, "replace")


def fields_of(line):
    """The fields of a semicolon record (only those closed by ';')."""
    return decode(line.rstrip(b"\r\n")).split(";")[:-1]


def parameters(extra):
    """The request's words key=value as a dict; later words win."""
    found = {}
    for word in extra:
        key, _, value = word.partition("=")
        found[key] = value
    return found


def note(text):
    logs = hs.log_dir()
    os.makedirs(logs, exist_ok=True)
    with open(os.path.join(logs, "vetrina.log"), "ab") as log:
        log.write(encode(text) + b"\n")


def session_text(code, options, today):
    """The session file: agent code in 5 characters and the date DDMMYY, then one
    line per option."""
    lines = [code.ljust(5) + today] + [name + value for name, value in zip(OPTION_NAMES, options)]
    return b"".join(encode(line) + EOL for line in lines)


def publish(name, content):
    """Puts a file into web/vetrina-app/ whole: written aside, then renamed."""
    os.makedirs(CATALOGUE, exist_ok=True)
    target = os.path.join(CATALOGUE, name)
    temporary = os.path.join(CATALOGUE, ".%s.tmp-%d" % (name, os.getpid()))
    with open(temporary, "wb") as out:
        out.write(content)
    os.chmod(temporary, 0o644)
    os.replace(temporary, target)


def agent_login(user, params):
    agent = AGENTS.get(user.strip().upper())
    password = params.get("pw", "").strip(" ")
    if agent is None or password != agent[0]:
        note("pr=log2 %s: rifiutato" % user)
        hs.send(hs.end())
        return
    _, code, options = agent
    name = "sessione-%s.txt" % user.strip().lower()
    publish(name, session_text(code, options, time.strftime("%d%m%y")))
    note("pr=log2 %s: S %s" % (user, name))
    hs.send(hs.success() + hs.end())


def find_customer(code):
    """The customer's clienti.txt fields, or None."""
    try:
        with open(os.path.join(CATALOGUE, "clienti.txt"), "rb") as customers:
            for line in customers:
                fields = fields_of(line)
                if len(fields) >= 8 and fields[4].strip() == code:
                    return fields
    except FileNotFoundError:
        pass
    return None


def logged_customer(params):
    """The customer whose code and password the request carries, or None."""
    code, password = params.get("cl", "").strip(" "), params.get("pw", "").strip(" ")
    if not code or password != customer_password(code):
        return None
    return find_customer(code)


def customer_login(params):
    customer = logged_customer(params)
    if customer is None:
        note("pr=log %s: rifiutato" % params.get("cl", ""))
        hs.send(hs.end())
        return
    note("pr=log %s: S" % customer[4])
    hs.send(hs.success() + hs.end())


# --- dialogues -------------------------------------------------------------------------

# Registration form: record key, label, width, required, check. Fields in
# reading order; the template puts each at its '@'.
REGISTRATION_FIELDS = [
    ("ragione", "Ragione sociale", 30, True, None),
    ("indirizzo", "Indirizzo", 30, True, None),
    ("cap", "CAP", 5, True, "cap"),
    ("prov", "Provincia", 2, True, "prov"),
    ("citta", "Città", 25, True, None),
    ("telefono", "Telefono", 15, False, "telefono"),
    ("email", "Email", 30, True, "email"),
    ("piva", "Partita IVA", 11, False, "piva"),
]
NUMERIC_CHECKS = ("cap", "telefono", "piva")
REGISTRATION_TEMPLATE = [
    "Richiesta di registrazione",
    "Ragione sociale",
    "@",
    "Indirizzo",
    "@",
    "CAP   @        Prov. @",
    "Città  @",
    "Tel.   @",
    "Email  @",
    "P.IVA  @",
    "",
    "<INVIO>  Campo successivo",
    "<F10>  Invia la richiesta",
]


def check_value(check, value):
    """(value as kept, error message or None)."""
    if check == "cap" and not re.fullmatch(r"[0-9]{5}", value):
        return value, "CAP non valido: " + value
    if check == "prov":
        value = value.upper()
        if not re.fullmatch(r"[A-Z]{2}", value):
            return value, "Provincia non valida: " + value
    if check == "telefono" and (not re.fullmatch(r"[0-9 +/.]+", value)
                                or sum(c.isdigit() for c in value) < 6):
        return value, "Telefono non valido: " + value
    if check == "email" and not EMAIL.match(value):
        return value, "Indirizzo email non valido: " + value
    if check == "piva" and not re.fullmatch(r"[0-9]{11}", value):
        return value, "Partita IVA non valida: " + value
    return value, None


class Registration(hs.Dialogue):
    def __init__(self, terminal):
        super().__init__(terminal)
        self.values = {key: "" for key, *_ in REGISTRATION_FIELDS}

    def field_value(self, number):
        key, _, width, _, _ = REGISTRATION_FIELDS[number - 1]
        return self.values[key].ljust(width)

    def queue_form(self):
        fields = b"".join(hs.field_text(n, self.field_value(n))
                          for n in range(1, len(REGISTRATION_FIELDS) + 1))
        self.queued += (hs.clear_screen() + hs.title("Registrazione nuovo cliente")
                        + hs.confirm_caption("Invia")
                        + hs.template("REGISTRAZIONE", REGISTRATION_TEMPLATE) + fields)

    def store(self, number, value):
        """Keeps a typed value; False (and a message) when it is not valid."""
        key, _, width, _, check = REGISTRATION_FIELDS[number - 1]
        value = value.strip().replace(";", ",")
        if value and check:
            value, error = check_value(check, value)
            if error:
                self.queued += hs.field_text(number, self.field_value(number))
                self.tell(error)
                return False
        self.values[key] = value[:width]
        self.queued += hs.field_text(number, self.field_value(number))
        return True

    def run(self):
        self.queue_form()
        field, count = 1, len(REGISTRATION_FIELDS)
        while True:
            numeric = REGISTRATION_FIELDS[field - 1][4] in NUMERIC_CHECKS
            self.send(hs.numeric_keypad() if numeric else b"", hs.select_field(field),
                      hs.input_request(self.field_value(field)))
            answer = self.term.read_input()
            if answer is None:
                note("pr=reg: annullata")
                return self.finish()
            value, key = answer
            if value and not self.store(field, value):
                continue
            if key == "D":
                missing = next((n for n, (k, _, _, required, _) in
                                enumerate(REGISTRATION_FIELDS, start=1)
                                if required and not self.values[k]), None)
                if missing is not None:
                    self.tell("Campo obbligatorio: " + REGISTRATION_FIELDS[missing - 1][1])
                    field = missing
                    continue
                choice = self.ask("Confermi l'invio della richiesta di registrazione ?")
                if choice == "S":
                    self.save()
                    self.tell("Richiesta inviata: riceverà codice cliente e password per email",
                              before=hs.success())
                    return self.finish()
                field = 1 if choice == "N" else field
            elif key == "" or key == "Q":
                field = field % count + 1
            elif key == "I":
                field = (field - 2) % count + 1
            elif key.startswith("V") and DIGITS.match(key[1:]) and 1 <= int(key[1:]) <= count:
                field = int(key[1:])

    def save(self):
        logs = hs.log_dir()
        os.makedirs(logs, exist_ok=True)
        values = [time.strftime("%d%m%y"), time.strftime("%H%M")]
        values += [self.values[key] for key, *_ in REGISTRATION_FIELDS]
        with open(os.path.join(logs, "registrazioni.txt"), "ab") as out:
            out.write(encode("".join(v + ";" for v in values)) + EOL)
        note("pr=reg: S %s" % self.values["ragione"])


def number(text):
    """A decimal text as a float; a comma counts as the point, anything else as 0."""
    try:
        return float(text.strip().replace(",", ".") or 0)
    except ValueError:
        return 0.0


def money(value):
    return ("%.2f" % value).replace(".", ",")


def discount_text(discounts):
    """The discounts in force as "10+5" (no decimals when they are whole); empty for none."""
    return "+".join(("%g" % number(d)).replace(".", ",") for d in discounts if number(d) != 0)


def chain(discounts):
    remainder = 100.0
    for d in discounts:
        remainder -= number(d) * remainder / 100
    return 100 - remainder


def describe(table, code):
    """The description of a code in cat1.txt or cat2.txt (fixed columns)."""
    try:
        with open(os.path.join(CATALOGUE, table), "rb") as lines:
            for line in lines:
                text = decode(line.rstrip(b"\r\n"))
                if text[:4].strip() == code:
                    return text[4:34].strip()
    except FileNotFoundError:
        pass
    return code


def pair_articles(brand, category):
    """The art-x-cat1.txt fields of the articles of a brand and category."""
    start = encode("%s;%s;" % (brand, category))
    found = []
    try:
        with open(os.path.join(CATALOGUE, "art-x-cat1.txt"), "rb") as articles:
            for line in articles:
                if line.startswith(start):
                    fields = fields_of(line)
                    if len(fields) >= 15:
                        found.append(fields)
    except FileNotFoundError:
        pass
    return found


def customer_terms(customer, brand, category):
    """The customer's price list, discounts of the pair and net prices by article."""
    code = customer[4].strip()
    listino = int(customer[7]) if customer[7].strip() in ("2", "3", "4", "5", "6") else 1
    discounts = None
    try:
        with open(os.path.join(CATALOGUE, "sconti.txt"), "rb") as lines:
            for line in lines:
                f = fields_of(line)
                if (len(f) >= 6 and f[0].strip() == code and f[1] in ("", brand)
                        and f[2] in ("", category)):
                    discounts = f[3:6]
                    break
    except FileNotFoundError:
        pass
    nets = {}
    try:
        with open(os.path.join(CATALOGUE, "netti.txt"), "rb") as lines:
            for line in lines:
                f = fields_of(line)
                if len(f) >= 4 and f[0].strip() == code:
                    nets[f[1]] = (f[2], f[3])
    except FileNotFoundError:
        pass
    return listino, discounts, nets


PRICE_FIELD = {1: 5, 2: 7, 3: 9, 4: 10, 5: 11, 6: 12}
DISCOUNT_FIELD = {1: 6, 2: 8}


def offer(article, listino, discounts, nets):
    """(price, discount text, net unit price, is a net price) for one article."""
    code = article[2]
    if code in nets:
        net, discount = nets[code]
        net_price = number(net)
        return net_price, discount_text([discount]), net_price * (1 - chain([discount]) / 100), True
    list_price = number(article[PRICE_FIELD[listino]])
    if discounts is None:
        discounts = [article[DISCOUNT_FIELD[listino]]] if listino in DISCOUNT_FIELD else []
    return list_price, discount_text(discounts), list_price * (1 - chain(discounts) / 100), False


LIST_TEMPLATE = [
    "",
    "<PGDN>    Pagina successiva",
    "<PGUP>    Pagina precedente",
    "<F10>  Torna alla vetrina",
]
LIST_HEADING = "Codice|Descrizione|IVA|Prezzo|||Rec."


class ArticleList(hs.Dialogue):
    """The articles of a brand and category with the customer's prices: pages,
    search, and a message with the prices of the article chosen."""

    def __init__(self, terminal, brand, category, customer):
        super().__init__(terminal)
        self.brand, self.category = brand, category
        self.title = "%s - %s" % (describe("cat1.txt", brand), describe("cat2.txt", category))
        listino, discounts, nets = customer_terms(customer, brand, category)
        self.items = []
        for record, article in enumerate(pair_articles(brand, category), start=1):
            price, discount, net, is_net = offer(article, listino, discounts, nets)
            text = (article[3] + article[4]).strip()
            if is_net:
                detail = "netto " + money(price)
            elif discount:
                detail = "%s sc.%s = %s" % (money(price), discount, money(net))
            else:
                detail = money(price)
            self.items.append({"code": article[2], "text": text, "detail": detail,
                               "record": record, "price": price, "discount": discount,
                               "net": net, "is_net": is_net, "vat": article[13],
                               "stock": article[14], "listino": listino})

    def row(self, item):
        mark = PICTURE_MARK if os.path.isfile(
            os.path.join(ARTICLE_PICTURES, item["code"] + ".png")) else ""
        return "%s%s|%s|%s|%s|||%d" % (item["code"], mark, item["text"], item["vat"],
                                       item["detail"], item["record"])

    def chosen(self, item):
        if item["is_net"]:
            prices = "prezzo netto %s" % money(item["price"])
        else:
            prices = "listino %d %s" % (item["listino"], money(item["price"]))
            if item["discount"]:
                prices += ", sconto %s, netto %s" % (item["discount"], money(item["net"]))
        return "%s %s: %s + IVA %s%%, disponibili %s" % (
            item["code"], item["text"], prices, item["vat"], item["stock"])

    def run(self):
        if not self.items:
            self.tell("Nessun articolo per il marchio %s e la categoria %s"
                      % (self.brand, self.category))
            return self.finish()
        shown, search, page = self.items, "", 0
        emptying = hs.empty_list()
        while True:
            pages = max(1, (len(shown) + LIST_PER_PAGE - 1) // LIST_PER_PAGE)
            rows = [self.row(item) for item in shown[page * LIST_PER_PAGE:(page + 1) * LIST_PER_PAGE]]
            searched = ' "%s"' % search if search else ""
            self.send(hs.clear_screen(),
                      hs.title("%s%s %d/%d" % (self.title, searched, page + 1, pages)),
                      hs.confirm_caption("Vetrina"), hs.template("ELENCO", LIST_TEMPLATE),
                      emptying, hs.host_list("A", LIST_HEADING, rows), hs.key_request())
            emptying = hs.empty_list()
            answer = self.term.read_list_answer()
            if isinstance(answer, tuple) and len(answer) == 3 and answer[2] == SEARCH_MARK:
                text = answer[0].strip().lower()
                found = [item for item in self.items
                         if text in item["code"].lower() or text in item["text"].lower()]
                if not found:
                    self.tell("Nessun articolo trovato: " + answer[0].strip())
                    continue
                shown, search, page = found, answer[0].strip(), 0
                emptying = hs.empty_list("A")
            elif isinstance(answer, tuple) and len(answer) == 3:
                code = answer[0].strip()
                item = next((i for i in self.items if i["code"] == code), None)
                self.tell(self.chosen(item) if item else "Articolo non trovato: " + code)
            elif answer in (hs.ENTER, hs.ESCAPE, "D"):
                break
            elif answer == "Q":
                page = min(page + 1, pages - 1)
            elif answer == "I":
                page = max(page - 1, 0)
        self.queued += hs.hide_list() + hs.empty_list()
        return self.finish()


def turn_down(terminal, text):
    """Tells the user why the request was not done, then ends without the success mark."""
    dialogue = hs.Dialogue(terminal)
    dialogue.tell(text)
    dialogue.finish()


def article_list(terminal, params):
    customer = logged_customer(params)
    brand, category = params.get("cat1", "").strip(), params.get("cat2", "").strip()
    if customer is None:
        note("pr=art %s %s %s: rifiutato" % (params.get("cl", ""), brand, category))
        return turn_down(terminal, "Accesso non consentito: codice cliente o password errati")
    note("pr=art %s %s %s" % (customer[4], brand, category))
    return ArticleList(terminal, brand, category, customer).run()


def received_logs(user):
    """Where a dialogue records the bytes it receives."""
    logs = hs.log_dir()
    paths = [os.path.join(logs, "vetrina-received.log")]
    if SAFE_USER.match(user):
        paths.append(os.path.join(logs, "vetrina-received-%s.log" % user))
    return paths


def break_off(text):
    """Goes away as a program that crashed would: no success mark, no end command."""
    note(text)
    os.close(1)
    os._exit(1)


def order_transmission(user, params):
    """pr=ord2: the uploaded orders taken in (success), or refused with a message
    (the switch ~/ordini-ricevuti/modo can make it refuse or break off)."""
    request = "pr=ord2 %s age=%s" % (user, params.get("age", ""))
    mode = orders.switch()
    if mode == "cade-prima":
        break_off(request + ": cade-prima")
    try:
        if mode == "rifiuta":
            raise orders.Refused("Ordini rifiutati dalla sede")
        new, known = orders.take_in(user)
    except orders.Refused as refusal:
        note("%s: rifiutato, %s" % (request, refusal))
        with hs.Terminal(received_logs(user)) as terminal:
            return turn_down(terminal, str(refusal))
    outcome = "%d nuovi, %d già ricevuti" % (new, known)
    if mode == "cade-dopo":
        break_off("%s: %s, cade-dopo" % (request, outcome))
    note("%s: S %s" % (request, outcome))
    hs.send(hs.success() + hs.end())


def reminder_mail(user, params):
    """pr=mailcli: the uploaded order summary put into the outbox (success)."""
    customer = params.get("clie", "").strip()
    request = "pr=mailcli %s clie=%s" % (user, customer)
    try:
        orders.post_reminder(user, customer)
    except orders.Refused as refusal:
        note("%s: rifiutato, %s" % (request, refusal))
        return hs.send(hs.end())
    note(request + ": S")
    hs.send(hs.success() + hs.end())


def run(user, extra):
    """Answers one showcase request."""
    params = parameters(extra)
    request = params.get("pr")
    try:
        if request == "log2":
            return agent_login(user, params)
        if request == "log":
            return customer_login(params)
        if request == "ord2":
            return order_transmission(user, params)
        if request == "mailcli":
            return reminder_mail(user, params)
        if request not in ("reg", "art"):
            note("pr=%s %s: S" % (request or "", user))
            return hs.send(hs.success() + hs.end())
        with hs.Terminal(received_logs(user)) as terminal:
            if request == "reg":
                Registration(terminal).run()
            else:
                article_list(terminal, params)
    except (hs.SessionClosed, OSError):  # the client has gone
        pass
