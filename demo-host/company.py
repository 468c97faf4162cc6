#!/usr/bin/env python3
"""The demo company "Emporio Lariano": a wholesaler of stationery, office and
household goods, with the catalogue files and pictures its host publishes.

    company.py [--home DIR] [--articles N] [--seed S] [--no-logo] [--owner USER] [--force]

Writes into the account's home DIR (default /home/zudeze):

    web/vetrina-app/   cat1.txt cat2.txt cat1-x-cat2.txt cat2-x-cat1.txt cat-x-img.txt
                       art-x-cat1.txt sconti.txt netti.txt codalt.txt art-x-cod.txt
                       art-x-des.txt clienti.txt pagamenti.txt cl0011.txt cl0012.txt
                       cl0021.txt cl0022.txt cl0031.txt cl0032.txt logo.png
    pict/arkb/tcat01/app/CODE.png   brands
    pict/arkb/tct201/app/CODE.png   categories
    pict/arkb/arti01/app/CODE.png   articles (most of them; a bounded number)
    .demo-company/                  the stamp, the list of pictures written, a lock

Everything is a function of the seed and the number of articles: the same
arguments give the same bytes. Text files are Windows-1252 with CR LF line
ends. A file whose content is already right is not touched, so its date stays;
a run whose stamp (this generator's source and the arguments) matches the last
one, with every file still in place, does nothing at all (--force regenerates).

The articles are written as they are made (the sort by description goes
through sorted runs on disk), so a million articles take little memory.
See demo-host/README.md for what the company holds.
"""

import argparse
import contextlib
import fcntl
import filecmp
import hashlib
import heapq
import math
import os
import pwd
import random
import shutil
import sys
import tempfile
import time

# The repository is no place for a bytecode cache.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import company_data as data  # noqa: E402
import company_png as png  # noqa: E402

ENCODING = "cp1252"
EOL = b"\r\n"
DEFAULT_HOME = "/home/zudeze"
DEFAULT_ARTICLES = 3000
MAX_ARTICLES = 1_000_000
DEFAULT_SEED = 1
CUSTOMER_COUNT = 240
# Article pictures: at most this many, spread evenly over the catalogue.
PICTURE_LIMIT = 6000
# Articles whose code ends in MISSING_DIGIT get no picture; those whose code
# ends in OLD_DIGIT get one dated OLD_PICTURE_TIME.
MISSING_DIGIT, OLD_DIGIT = "3", "7"
OLD_PICTURE_TIME = 1577880000  # 2020-01-01 12:00 UTC
# Lines of one sorted run of the sort by description.
RUN_LINES = 50_000

CATALOGUE_DIR = "web/vetrina-app"
BRAND_PICTURES = "pict/arkb/tcat01/app"
CATEGORY_PICTURES = "pict/arkb/tct201/app"
ARTICLE_PICTURES = "pict/arkb/arti01/app"
LOGO = CATALOGUE_DIR + "/logo.png"
STATE_DIR = ".demo-company"
CATALOGUE_FILES = [
    "cat1.txt", "cat2.txt", "cat1-x-cat2.txt", "cat2-x-cat1.txt", "cat-x-img.txt",
    "art-x-cat1.txt", "sconti.txt", "netti.txt", "codalt.txt", "art-x-cod.txt", "art-x-des.txt",
    "clienti.txt", "pagamenti.txt",
] + ["cl%s%d.txt" % (agent, n) for agent in data.AGENT_CODES for n in (1, 2)]
SOURCES = ["company.py", "company_data.py", "company_png.py"]

BRANDS = {code: (name, colour, categories) for code, name, colour, categories in data.BRANDS}
CATEGORIES = {code: (name, prefix, colour, shape)
              for code, name, prefix, colour, shape in data.CATEGORIES}
# Each brand's pairs, in the order art-x-cat1.txt lists them: brand code, then
# category code, both in ordinal order.
PAIRS = sorted((brand, category) for brand, (_, _, categories) in BRANDS.items()
               for category in categories)


def upper_ascii(text):
    """Letters a-z raised, nothing else changed: the order the readers sort by."""
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def record(*fields):
    """A semicolon record: every field closed by ';'."""
    for field in fields:
        if ";" in field or "\r" in field or "\n" in field:
            raise ValueError("a field may hold no ';' nor line end: %r" % field)
    return "".join(field + ";" for field in fields).encode(ENCODING) + EOL


def fixed(*columns):
    """A fixed-column record: each (text, width) cut or blank-padded to its width."""
    return "".join(text[:width].ljust(width) for text, width in columns).encode(ENCODING) + EOL


def price(value):
    return "%.2f" % value


# --- the company ---------------------------------------------------------------

class Customer:
    __slots__ = ("code", "name", "name2", "address", "town", "agent", "payment", "price_list",
                 "routes", "discounts", "net_prices")


def make_customers(seed):
    """The customers, by code; the same for every catalogue size."""
    rng = random.Random("%s/clienti" % seed)
    customers, code = [], 100000
    for _ in range(CUSTOMER_COUNT):
        c = Customer()
        code += rng.randint(1, 4)
        c.code = "%06d" % code
        family, first = rng.choice(data.FAMILY_NAMES), rng.choice(data.FIRST_NAMES)
        if rng.random() < 0.7:
            c.name = "%s %s" % (rng.choice(data.SHOP_KINDS), family)
        else:
            c.name = "%s %s" % (rng.choice(data.SHOP_KINDS), rng.choice(data.SHOP_NAMES))
        c.name2 = rng.choice(data.SECOND_NAMES).format(first=first, family=family)
        number = str(rng.randint(1, 180)) + ("/A" if rng.random() < 0.1 else "")
        c.address = "%s %s" % (rng.choice(data.STREETS), number)
        if rng.random() < 0.02:
            c.town = rng.choice(data.TOWNS_ABROAD)
        else:
            postcode, town, province = rng.choice(data.TOWNS)
            c.town = "%s %s %s" % (postcode, town, province)
        c.agent = rng.choices(data.AGENT_CODES + [""], weights=[40, 33, 22, 5])[0]
        c.payment = rng.choice(data.PAYMENT_TERMS)[0]
        c.price_list = rng.choices(["1", "2", "3", "4", "5", "6", ""],
                                   weights=[40, 20, 12, 10, 8, 6, 4])[0]
        c.routes = []
        if c.agent:
            days = [rng.choices(data.WEEKDAYS, weights=[20, 20, 20, 20, 20, 7, 2])[0]]
            if rng.random() < 0.1:
                days.append(rng.choice([d for d in data.WEEKDAYS[:5] if d != days[0]]))
            suffixes = ["", "", "", "", " mattina", " pomeriggio", " ogni 15 gg"]
            c.routes = [day + rng.choice(suffixes) for day in days]
        c.discounts = customer_discounts(rng)
        c.net_prices = rng.random() < 0.12
        customers.append(c)
    # Every agent visits somebody on every day of the week, Sunday included.
    for agent in data.AGENT_CODES:
        mine = [c for c in customers if c.agent == agent]
        for day, c in zip(data.WEEKDAYS, mine):
            c.routes = [day + c.routes[0][3:]] + [r for r in c.routes[1:] if r[:3] != day]
    return customers


def customer_discounts(rng):
    """(brand, category, d1, d2, d3) of one customer, the more specific first;
    an empty brand or category means any."""
    if rng.random() >= 0.45:
        return []
    found = []
    if rng.random() < 0.5:
        brand, category = rng.choice(PAIRS)
        found.append((brand, category, rng.choice(["15.00", "20.00", "25.00"]),
                      rng.choice(["", "5.00", "0"]), rng.choice(["", "", "2.00"])))
    if rng.random() < 0.5:
        found.append((rng.choice(PAIRS)[0], "", rng.choice(["10.00", "12.50", "15.00"]),
                      rng.choice(["", "3.00"]), ""))
    if rng.random() < 0.3:
        found.append(("", rng.choice(PAIRS)[1], rng.choice(["8.00", "10.00"]), "", ""))
    if not found or rng.random() < 0.4:
        found.append(("", "", rng.choice(["3.00", "5.00", "10.00"]),
                      rng.choice(["", "", "2.00"]), ""))
    return found


def brand_series(seed, brand):
    return random.Random("%s/serie/%s" % (seed, brand)).sample(data.SERIES, 5)


def pair_counts(seed, articles):
    """How many articles each pair gets, in PAIRS order: shares of the total by
    weight; with fewer articles than pairs, the heaviest pairs get one each."""
    rng = random.Random("%s/coppie" % seed)
    weights = [rng.uniform(0.6, 1.6) for _ in PAIRS]
    total = sum(weights)
    counts = [int(articles * w / total) for w in weights]
    by_remainder = sorted(range(len(PAIRS)),
                          key=lambda i: (-(articles * weights[i] / total - counts[i]), i))
    for i in by_remainder[:articles - sum(counts)]:
        counts[i] += 1
    return counts


class Article:
    __slots__ = ("brand", "category", "code", "text1", "text2", "prices", "discount1",
                 "discount2", "vat", "stock", "unit", "colours", "variant")

    def cat1_record(self):
        return record(self.brand, self.category, self.code, self.text1, self.text2,
                      self.prices[0], self.discount1, self.prices[1], self.discount2,
                      *self.prices[2:], self.vat, self.stock)

    def code_record(self):
        """The layout of art-x-cod.txt and art-x-des.txt."""
        return record(self.code, self.text1, self.text2, self.brand, self.category,
                      self.prices[0], self.discount1, self.prices[1], self.discount2,
                      *self.prices[2:], self.vat, self.stock)


def pair_articles(seed, brand, category, count, serial):
    """The articles of one brand and category, in ascending code order; serial
    is where the category's code numbers stand. Yields the articles, then
    returns the new serial (as StopIteration's value)."""
    rng = random.Random("%s/articoli/%s/%s" % (seed, brand, category))
    nouns, (low, high), details, packs = data.PRODUCTS[category]
    prefix = CATEGORIES[category][1]
    series = brand_series(seed, brand)
    for _ in range(count):
        serial += rng.randint(1, 3)
        if serial > 999999:
            raise ValueError("too many articles for the code numbers of category " + category)
        a = Article()
        a.brand, a.category, a.code = brand, category, "%s%06d" % (prefix, serial)
        noun, coloured, a.unit, a.vat = rng.choice(nouns)
        detail = rng.choice(details)
        pack, factor = rng.choice(packs)
        a.text1 = "%s %s" % (noun, rng.choice(series))
        a.text2 = " " + detail + (" " + pack if pack else "")
        base = max(0.05, round(rng.uniform(low, high) * factor * 20) / 20)
        a.prices = [price(base * f) for f in (1, 0.92, 0.88, 0.85, 0.8, 0.75)]
        if rng.random() < 0.04:
            a.prices[5] = ""
        a.discount1 = rng.choice(["5.00", "10.00", "12.50", "15.00", "20.00"]) \
            if rng.random() < 0.25 else "0"
        a.discount2 = rng.choice(["3.00", "5.00", "10.00"]) if rng.random() < 0.2 else ""
        a.stock = "0" if rng.random() < 0.08 else str(rng.randint(1, 480))
        a.colours = rng.sample(data.COLOURS, rng.randint(2, 6)) \
            if coloured and rng.random() < 0.8 else []
        a.variant = rng.randrange(1000)
        yield a
    return serial


def all_articles(seed, articles):
    """Every article in art-x-cat1.txt order (brand, category, code)."""
    serials = {category: random.Random("%s/codici/%s" % (seed, category)).randint(100, 900)
               for category in CATEGORIES}
    for (brand, category), count in zip(PAIRS, pair_counts(seed, articles)):
        serials[category] = yield from pair_articles(seed, brand, category, count,
                                                     serials[category])


# --- writing into the home ---------------------------------------------------------

class Home:
    """Writes files into the account's home, owned by the account."""

    def __init__(self, root, owner):
        self.root = root
        self.ids = owner  # (uid, gid), or None to leave ownership alone

    def path(self, relative):
        return os.path.join(self.root, relative)

    def own(self, path):
        if self.ids is not None:
            os.chown(path, *self.ids)

    def folder(self, relative):
        path = self.root
        for part in relative.split("/"):
            path = os.path.join(path, part)
            if not os.path.isdir(path):
                os.mkdir(path, 0o755)
                self.own(path)
        return path

    @contextlib.contextmanager
    def text(self, relative):
        """A file written through a temporary file and renamed into place, only
        when its content differs from what is there."""
        target = self.path(relative)
        folder, name = os.path.split(target)
        temporary = os.path.join(folder, ".%s.company-tmp" % name)
        try:
            with open(temporary, "wb", buffering=1 << 20) as out:
                yield out
            if os.path.isfile(target) and filecmp.cmp(temporary, target, shallow=False):
                os.remove(temporary)
            else:
                os.chmod(temporary, 0o644)
                self.own(temporary)
                os.replace(temporary, target)
        finally:
            with contextlib.suppress(FileNotFoundError):
                os.remove(temporary)

    def put(self, relative, content, mtime=None):
        """A picture, rewritten only when its content differs (so its date stays);
        mtime, when given, is set every time."""
        target = self.path(relative)
        try:
            with open(target, "rb") as existing:
                same = existing.read() == content
        except FileNotFoundError:
            same = False
        if not same:
            temporary = os.path.join(os.path.dirname(target), ".company-tmp.png")
            with open(temporary, "wb") as out:
                out.write(content)
            os.chmod(temporary, 0o644)
            self.own(temporary)
            os.replace(temporary, target)
        if mtime is not None:
            os.utime(target, (mtime, mtime))


class DescriptionSort:
    """Sorts art-x-des.txt records by description raised to upper case (then by
    code), in runs of at most run_lines kept on disk and merged at the end."""

    def __init__(self, folder, run_lines):
        self.folder, self.run_lines = folder, run_lines
        self.pending, self.runs = [], []

    @staticmethod
    def key(line):
        code, text, _ = line.split(b";", 2)
        return text.upper() + b"\x00" + code

    def add(self, line):
        self.pending.append((self.key(line), line))
        if len(self.pending) >= self.run_lines:
            self._spill()

    def _spill(self):
        self.pending.sort()
        path = os.path.join(self.folder, "run%04d" % len(self.runs))
        with open(path, "wb", buffering=1 << 20) as out:
            out.writelines(line for _, line in self.pending)
        self.runs.append(path)
        self.pending = []

    def write(self, out):
        if not self.runs:
            self.pending.sort()
            out.writelines(line for _, line in self.pending)
            return
        if self.pending:
            self._spill()
        with contextlib.ExitStack() as stack:
            files = [stack.enter_context(open(path, "rb", buffering=1 << 18)) for path in self.runs]
            out.writelines(heapq.merge(*files, key=self.key))


class Pictures:
    """The pictures of one run: written, counted, and listed for the next run."""

    def __init__(self, home):
        self.home = home
        self.written = []

    def put(self, relative, content, mtime=None):
        self.home.put(relative, content, mtime)
        self.written.append(relative)


def article_picture_plan(articles):
    """Every step-th article (in art-x-cat1 order) may have a picture."""
    return max(1, math.ceil(articles / PICTURE_LIMIT))


def write_articles(home, pictures, seed, articles, customers, work, run_lines):
    """art-x-cat1.txt while the articles are made; art-x-cod.txt and codalt.txt
    from one file per category (codes are grouped by category prefix);
    art-x-des.txt through the sort. Returns the net prices and the pairs used."""
    step = article_picture_plan(articles)
    net_customers = [c.code for c in customers if c.net_prices]
    net_rng = random.Random("%s/netti" % seed)
    net_share = min(0.04, 1500 / max(1, articles))
    net_prices, used_pairs = [], set()
    by_code = {prefix: open(os.path.join(work, "cod-" + prefix), "wb", buffering=1 << 18)
               for _, prefix, _, _ in CATEGORIES.values()}
    colours = {prefix: open(os.path.join(work, "col-" + prefix), "wb", buffering=1 << 18)
               for _, prefix, _, _ in CATEGORIES.values()}
    by_description = DescriptionSort(work, run_lines)
    try:
        with home.text(CATALOGUE_DIR + "/art-x-cat1.txt") as cat1:
            for index, a in enumerate(all_articles(seed, articles)):
                used_pairs.add((a.brand, a.category))
                cat1.write(a.cat1_record())
                line = a.code_record()
                prefix = CATEGORIES[a.category][1]
                by_code[prefix].write(line)
                by_description.add(line)
                for n, colour in enumerate(a.colours, start=1):
                    colours[prefix].write(record(a.code, "%s.%02d" % (a.code, n), colour))
                if net_customers and net_rng.random() < net_share:
                    customer = net_rng.choice(net_customers)
                    net = price(float(a.prices[0]) * net_rng.choice([0.7, 0.75, 0.8]))
                    net_prices.append((customer, a.code, net, net_rng.choice(["0", "0", "3.00"])))
                if index % step == 0 and not a.code.endswith(MISSING_DIGIT):
                    _, _, colour, shape = CATEGORIES[a.category]
                    if a.colours:
                        colour = data.COLOUR_RGB[a.colours[0]]
                    pictures.put("%s/%s.png" % (ARTICLE_PICTURES, a.code),
                                 png.article_picture(a.code, colour, shape, a.variant),
                                 OLD_PICTURE_TIME if a.code.endswith(OLD_DIGIT) else None)
    finally:
        for f in list(by_code.values()) + list(colours.values()):
            f.close()
    prefixes = sorted(by_code)
    for name, parts in (("art-x-cod.txt", "cod-"), ("codalt.txt", "col-")):
        with home.text(CATALOGUE_DIR + "/" + name) as out:
            for prefix in prefixes:
                with open(os.path.join(work, parts + prefix), "rb") as part:
                    shutil.copyfileobj(part, out, 1 << 20)
    with home.text(CATALOGUE_DIR + "/art-x-des.txt") as out:
        by_description.write(out)
    return net_prices, used_pairs


def name_order(customer):
    return (upper_ascii(customer.name).encode(ENCODING), customer.code)


def write_customers(home, customers, net_prices):
    folder = CATALOGUE_DIR + "/"
    by_name = sorted(customers, key=name_order)

    def client_record(c):
        return record(c.name, c.name2, c.address, c.town, c.code, c.agent, c.payment,
                      c.price_list)

    with home.text(folder + "clienti.txt") as out:
        out.writelines(client_record(c) for c in by_name)
    for agent in data.AGENT_CODES:
        with home.text(folder + "cl%s1.txt" % agent) as out:
            out.writelines(client_record(c) for c in by_name if c.agent == agent)
        visits = sorted(((data.WEEKDAYS.index(route[:3]), name_order(c), route, c)
                         for c in customers if c.agent == agent for route in c.routes),
                        key=lambda v: v[:3])
        with home.text(folder + "cl%s2.txt" % agent) as out:
            out.writelines(record(c.name, c.name2, c.address, c.town, c.code, route)
                           for _, _, route, c in visits)
    with home.text(folder + "sconti.txt") as out:
        out.writelines(record(c.code, *discount) for c in customers for discount in c.discounts)
    with home.text(folder + "netti.txt") as out:
        out.writelines(record(*entry) for entry in sorted(net_prices))
    with home.text(folder + "pagamenti.txt") as out:
        out.writelines(record(code, text) for code, text in data.PAYMENT_TERMS)


def write_tables(home, pictures, used_pairs, logo):
    folder = CATALOGUE_DIR + "/"

    def by_description(table):
        return sorted(table, key=lambda code: (upper_ascii(table[code][0]).encode(ENCODING), code))

    with home.text(folder + "cat1.txt") as out:
        out.writelines(fixed((code, 4), (BRANDS[code][0], 30)) for code in by_description(BRANDS))
    with home.text(folder + "cat2.txt") as out:
        out.writelines(fixed((code, 4), (CATEGORIES[code][0], 30))
                       for code in by_description(CATEGORIES))
    with home.text(folder + "cat2-x-cat1.txt") as out:
        for brand in sorted(BRANDS):
            out.writelines(fixed((brand, 4), (category, 4), (CATEGORIES[category][0], 30))
                           for category in by_description(CATEGORIES)
                           if (brand, category) in used_pairs)
    with home.text(folder + "cat1-x-cat2.txt") as out:
        for category in sorted(CATEGORIES):
            out.writelines(fixed((category, 4), (brand, 4), (BRANDS[brand][0], 30))
                           for brand in by_description(BRANDS)
                           if (brand, category) in used_pairs)
    with home.text(folder + "cat-x-img.txt") as out:
        out.writelines(fixed((cell, 2), (kind, 1), (code, 4), (shown, 1))
                       for cell, kind, code, shown in data.GRID)
    for code, (name, colour, _) in BRANDS.items():
        pictures.put("%s/%s.png" % (BRAND_PICTURES, code), png.brand_picture(name, colour),
                     OLD_PICTURE_TIME if code in data.OLD_BRAND_PICTURES else None)
    for code, (name, _, colour, shape) in CATEGORIES.items():
        pictures.put("%s/%s.png" % (CATEGORY_PICTURES, code),
                     png.category_picture(name, colour, shape),
                     OLD_PICTURE_TIME if code in data.OLD_CATEGORY_PICTURES else None)
    if logo:
        pictures.put(LOGO, png.logo_picture(data.COMPANY_NAME))


# --- the run -------------------------------------------------------------------------

def source_digest():
    digest = hashlib.sha256()
    for name in SOURCES:
        with open(os.path.join(HERE, name), "rb") as source:
            digest.update(source.read())
    return digest.hexdigest()


def stamp_text(articles, seed, logo):
    return "generator %s\narticles %d\nseed %s\nlogo %s\n" % (
        source_digest(), articles, seed, "yes" if logo else "no")


def read_lines(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read().splitlines()
    except FileNotFoundError:
        return None


def up_to_date(root, stamp):
    state = os.path.join(root, STATE_DIR)
    if read_lines(os.path.join(state, "stamp")) != stamp.splitlines():
        return False
    listed = read_lines(os.path.join(state, "pictures")) or []
    needed = [CATALOGUE_DIR + "/" + name for name in CATALOGUE_FILES] + listed
    return all(os.path.isfile(os.path.join(root, relative)) for relative in needed)


def generate(root, articles=DEFAULT_ARTICLES, seed=DEFAULT_SEED, logo=True, owner=None,
             force=False, run_lines=RUN_LINES):
    """Writes the company into the home root; returns a summary dict, with
    "generated" False when everything was already in place."""
    if not 1 <= articles <= MAX_ARTICLES:
        raise ValueError("articles must be between 1 and %d" % MAX_ARTICLES)
    home = Home(root, owner)
    state = home.folder(STATE_DIR)
    with open(os.path.join(state, "lock"), "w") as lock:
        home.own(lock.name)
        fcntl.flock(lock, fcntl.LOCK_EX)
        stamp = stamp_text(articles, seed, logo)
        if not force and up_to_date(root, stamp):
            return {"generated": False, "articles": articles}
        started = time.monotonic()
        for folder in (CATALOGUE_DIR, BRAND_PICTURES, CATEGORY_PICTURES, ARTICLE_PICTURES):
            home.folder(folder)
        pictures = Pictures(home)
        customers = make_customers(seed)
        with tempfile.TemporaryDirectory(dir=state) as work:
            net_prices, used_pairs = write_articles(home, pictures, seed, articles, customers,
                                                    work, run_lines)
        write_customers(home, customers, net_prices)
        write_tables(home, pictures, used_pairs, logo)
        # Pictures of an earlier run (another size, or the logo) that this one has not made.
        kept = set(pictures.written)
        for relative in read_lines(os.path.join(state, "pictures")) or []:
            if relative not in kept:
                with contextlib.suppress(FileNotFoundError):
                    os.remove(os.path.join(root, relative))
        for name, text in (("pictures", "".join(p + "\n" for p in pictures.written)),
                           ("stamp", stamp)):
            with open(os.path.join(state, name), "w", encoding="utf-8") as out:
                out.write(text)
            home.own(out.name)
        return {"generated": True, "articles": articles, "customers": len(customers),
                "pictures": len(pictures.written), "net_prices": len(net_prices),
                "seconds": time.monotonic() - started}


def owner_ids(root, user):
    """(uid, gid) the files should belong to, or None when we cannot give them away."""
    if os.geteuid() != 0:
        return None
    if user:
        entry = pwd.getpwnam(user)
        return entry.pw_uid, entry.pw_gid
    info = os.stat(root)
    return info.st_uid, info.st_gid


def main():
    parser = argparse.ArgumentParser(
        prog="company.py", description="Writes the demo company's catalogue and pictures.")
    parser.add_argument("--home", default=DEFAULT_HOME,
                        help="the account's home folder (default %(default)s)")
    parser.add_argument("--articles", type=int, default=DEFAULT_ARTICLES,
                        help="number of articles, 1 to %d (default %%(default)s)" % MAX_ARTICLES)
    parser.add_argument("--seed", default=str(DEFAULT_SEED),
                        help="another seed gives another company (default %(default)s)")
    parser.add_argument("--no-logo", action="store_true",
                        help="publish no showcase logo (web/vetrina-app/logo.png)")
    parser.add_argument("--owner", help="user the files belong to (default: the home's owner)")
    parser.add_argument("--force", action="store_true", help="regenerate even when up to date")
    args = parser.parse_args()
    if not 1 <= args.articles <= MAX_ARTICLES:
        parser.error("--articles must be between 1 and %d" % MAX_ARTICLES)
    if not os.path.isdir(args.home):
        parser.error("no such folder: " + args.home)
    summary = generate(args.home, args.articles, args.seed, not args.no_logo,
                       owner_ids(args.home, args.owner), args.force)
    if summary["generated"]:
        print("Demo company: %(articles)d articles, %(customers)d customers, %(net_prices)d net "
              "prices, %(pictures)d pictures written in %(seconds).1f s" % summary
              + " into " + args.home, file=sys.stderr)
    else:
        print("Demo company: up to date (%d articles) in %s" % (args.articles, args.home),
              file=sys.stderr)


if __name__ == "__main__":
    main()
