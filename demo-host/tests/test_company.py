"""The demo company's files: layouts, sort orders, determinism, pictures.

    python3 -m unittest discover -s demo-host/tests
"""

import os
import re
import shutil
import struct
import sys
import tempfile
import unittest
from unittest import mock

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

import company  # noqa: E402
import company_data  # noqa: E402

ARTICLES = 1500
FOLDER = "web/vetrina-app"
SEMICOLON_FIELDS = {
    "art-x-cat1.txt": 15, "art-x-cod.txt": 15, "art-x-des.txt": 15, "sconti.txt": 6,
    "netti.txt": 4, "codalt.txt": 3, "clienti.txt": 8, "pagamenti.txt": 2,
    "cl0011.txt": 8, "cl0021.txt": 8, "cl0031.txt": 8,
    "cl0012.txt": 6, "cl0022.txt": 6, "cl0032.txt": 6,
}
FIXED_LENGTHS = {"cat1.txt": 34, "cat2.txt": 34, "cat1-x-cat2.txt": 38, "cat2-x-cat1.txt": 38,
                 "cat-x-img.txt": 8}


def upper(data):
    """Letters a-z raised, nothing else: bytes.upper() does exactly that."""
    return data.upper()


def read_lines(home, name):
    """The file's lines without their CR LF; fails on any other line end."""
    with open(os.path.join(home, FOLDER, name), "rb") as f:
        content = f.read()
    assert content.endswith(b"\r\n") or content == b"", name
    lines = content.split(b"\r\n")[:-1]
    for line in lines:
        assert b"\r" not in line and b"\n" not in line, (name, line)
    return lines


def records(home, name):
    """Semicolon records as lists of byte fields (only fields closed by ';')."""
    result = []
    for line in read_lines(home, name):
        assert line.endswith(b";"), (name, line)
        result.append(line.split(b";")[:-1])
    return result


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def generate(home, **options):
    return company.generate(home, owner=None, **options)


class Generated(unittest.TestCase):
    """One company, made twice: once with the sort by description through many
    runs on disk, once all in memory; both must give the same bytes."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="company-test-")
        cls.home = os.path.join(cls.scratch, "a")
        cls.other = os.path.join(cls.scratch, "b")
        os.mkdir(cls.home)
        os.mkdir(cls.other)
        cls.summary = generate(cls.home, articles=ARTICLES, run_lines=97)
        generate(cls.other, articles=ARTICLES, run_lines=10**6)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_every_file_of_the_inventory_is_there(self):
        for name in company.CATALOGUE_FILES + ["logo.png"]:
            self.assertTrue(os.path.isfile(os.path.join(self.home, FOLDER, name)), name)

    def test_same_arguments_give_the_same_bytes(self):
        for folder, _, names in os.walk(self.home):
            relative = os.path.relpath(folder, self.home)
            if relative.startswith(company.STATE_DIR):
                continue
            for name in names:
                with open(os.path.join(folder, name), "rb") as a, \
                        open(os.path.join(self.other, relative, name), "rb") as b:
                    self.assertEqual(a.read(), b.read(), os.path.join(relative, name))

    def test_text_is_windows_1252_with_crlf_and_some_accented_letters(self):
        accented = set()
        for name in company.CATALOGUE_FILES:
            for line in read_lines(self.home, name):
                line.decode("cp1252")  # strict: every byte is a Windows-1252 character
                accented.update(b for b in line if b >= 0xC0)
                self.assertNotIn(0, line)
        self.assertTrue({0xE0, 0xE8, 0xF2, 0xF9} & accented, sorted(accented))

    def test_semicolon_records_close_every_field(self):
        for name, count in SEMICOLON_FIELDS.items():
            lines = records(self.home, name)
            self.assertTrue(lines, name)
            for fields in lines:
                self.assertEqual(len(fields), count, (name, fields))

    def test_fixed_column_lines_have_their_exact_length(self):
        for name, length in FIXED_LENGTHS.items():
            lines = read_lines(self.home, name)
            self.assertTrue(lines, name)
            for line in lines:
                self.assertEqual(len(line), length, (name, line))

    def test_codes_are_short_and_safe(self):
        for line in read_lines(self.home, "cat1.txt") + read_lines(self.home, "cat2.txt"):
            code = line[:4].rstrip(b" ")
            self.assertTrue(code and b" " not in code, line)
        for fields in records(self.home, "art-x-cat1.txt"):
            self.assertLessEqual(len(fields[0]), 4)
            self.assertLessEqual(len(fields[1]), 4)
            self.assertRegex(fields[2], rb"\A[A-Z0-9]+\Z")
            for field in fields[3:5]:
                self.assertFalse(set(field) & set(b"|()"), field)

    def test_articles_are_the_same_in_all_three_files(self):
        by_pair = {f[2]: [f[0], f[1]] + f[3:] for f in records(self.home, "art-x-cat1.txt")}
        self.assertEqual(len(by_pair), ARTICLES)
        for name in ("art-x-cod.txt", "art-x-des.txt"):
            lines = records(self.home, name)
            self.assertEqual(len(lines), ARTICLES, name)
            for f in lines:
                self.assertEqual(by_pair[f[0]], [f[3], f[4], f[1], f[2]] + f[5:], (name, f))

    def test_sort_orders_the_readers_rely_on(self):
        codes = [upper(f[0]) for f in records(self.home, "art-x-cod.txt")]
        self.assertEqual(codes, sorted(codes))
        self.assertEqual(len(codes), len(set(codes)))
        texts = [upper(f[1]) for f in records(self.home, "art-x-des.txt")]
        self.assertEqual(texts, sorted(texts))
        net = [(f[0], f[1]) for f in records(self.home, "netti.txt")]
        self.assertEqual(net, sorted(net))
        coloured = [f[0] for f in records(self.home, "codalt.txt")]
        self.assertEqual(coloured, sorted(coloured))
        for name in ("clienti.txt", "cl0011.txt", "cl0021.txt", "cl0031.txt"):
            names = [upper(f[0]) for f in records(self.home, name)]
            self.assertEqual(names, sorted(names), name)

    def test_each_brand_and_category_lists_its_articles_by_code(self):
        pairs = {}
        last = None
        for f in records(self.home, "art-x-cat1.txt"):
            pair = (f[0], f[1])
            # a pair's lines are together, so a reader can stop after them
            self.assertTrue(pair == last or pair not in pairs, pair)
            pairs.setdefault(pair, []).append(f[2])
            last = pair
        self.assertGreater(len(pairs), 20)
        for pair, codes in pairs.items():
            self.assertEqual(codes, sorted(codes), pair)

    def test_cross_tables_match_the_articles(self):
        pairs = {(f[0], f[1]) for f in records(self.home, "art-x-cat1.txt")}
        brands = {line[:4].rstrip(): line[4:].rstrip() for line in read_lines(self.home, "cat1.txt")}
        categories = {line[:4].rstrip(): line[4:].rstrip()
                      for line in read_lines(self.home, "cat2.txt")}
        by_brand = {(line[:4].rstrip(), line[4:8].rstrip())
                    for line in read_lines(self.home, "cat2-x-cat1.txt")}
        by_category = {(line[4:8].rstrip(), line[:4].rstrip())
                       for line in read_lines(self.home, "cat1-x-cat2.txt")}
        self.assertEqual(by_brand, pairs)
        self.assertEqual(by_category, pairs)
        for line in read_lines(self.home, "cat2-x-cat1.txt"):
            self.assertEqual(line[8:].rstrip(), categories[line[4:8].rstrip()])
        for line in read_lines(self.home, "cat1-x-cat2.txt"):
            self.assertEqual(line[8:].rstrip(), brands[line[4:8].rstrip()])
        # a two-character code keeps its place with two blanks
        self.assertIn(b"12  Scrivo", [line.rstrip() for line in read_lines(self.home, "cat1.txt")])

    def test_grid_cells_cover_both_pages_with_pictures(self):
        lines = read_lines(self.home, "cat-x-img.txt")
        cells = [line[:2] for line in lines]
        self.assertEqual(cells, [b"%c%d" % (row, col) for row in b"ABCDEF" for col in (1, 2, 3)])
        kinds = {line[2:3] for line in lines}
        self.assertEqual(kinds, {b"1", b"2"})
        marks = [line[7:8] for line in lines]
        self.assertGreaterEqual(marks.count(b"S"), 15)
        self.assertIn(b"N", marks)
        for line in lines:
            folder = company.BRAND_PICTURES if line[2:3] == b"1" else company.CATEGORY_PICTURES
            path = os.path.join(self.home, folder, line[3:7].rstrip().decode() + ".png")
            self.assertTrue(os.path.isfile(path), path)
            self.assertLessEqual(max(png_size(path)), 256)

    def test_article_pictures_most_present_some_missing_some_old(self):
        codes = [f[2].decode() for f in records(self.home, "art-x-cat1.txt")]
        folder = os.path.join(self.home, company.ARTICLE_PICTURES)
        present = [c for c in codes if os.path.isfile(os.path.join(folder, c + ".png"))]
        self.assertGreater(len(present), len(codes) * 0.8)
        self.assertEqual([c for c in present if c.endswith("3")], [])
        self.assertTrue([c for c in codes if c.endswith("3")])
        for code in present:
            old = os.path.getmtime(os.path.join(folder, code + ".png")) == company.OLD_PICTURE_TIME
            self.assertEqual(old, code.endswith("7"), code)
        self.assertLessEqual(max(png_size(os.path.join(folder, present[0] + ".png"))), 256)

    def test_prices_discounts_and_stock_are_numbers_where_given(self):
        number = re.compile(rb"\A[0-9]+\.[0-9]{2}\Z")
        for f in records(self.home, "art-x-cat1.txt"):
            for i in (5, 7, 9, 10, 11):
                self.assertRegex(f[i], number)
            self.assertTrue(f[12] == b"" or number.match(f[12]), f)
            self.assertTrue(f[6] == b"0" or number.match(f[6]), f)
            self.assertIn(f[13], (b"22", b"10"))
            self.assertRegex(f[14], rb"\A[0-9]+\Z")

    def test_customers_discounts_net_prices_and_colours_point_at_real_records(self):
        customers = {f[4]: f for f in records(self.home, "clienti.txt")}
        self.assertEqual(len(customers), company.CUSTOMER_COUNT)
        articles = {f[2]: f for f in records(self.home, "art-x-cat1.txt")}
        payments = {f[0] for f in records(self.home, "pagamenti.txt")}
        brands = {line[:4].rstrip() for line in read_lines(self.home, "cat1.txt")}
        categories = {line[:4].rstrip() for line in read_lines(self.home, "cat2.txt")}
        for f in customers.values():
            self.assertIn(f[6], payments)
            self.assertIn(f[7], (b"", b"1", b"2", b"3", b"4", b"5", b"6"))
            self.assertTrue(f[3][:5].isdigit() or not f[3][:1].isdigit(), f)
        discounts = records(self.home, "sconti.txt")
        self.assertTrue(any(f[1] == b"" and f[2] == b"" for f in discounts))
        self.assertTrue(any(f[1] and f[2] for f in discounts))
        for f in discounts:
            self.assertIn(f[0], customers)
            self.assertTrue(f[1] == b"" or f[1] in brands, f)
            self.assertTrue(f[2] == b"" or f[2] in categories, f)
        net = records(self.home, "netti.txt")
        self.assertTrue(net)
        for f in net:
            self.assertIn(f[0], customers)
            self.assertIn(f[1], articles)
        for f in records(self.home, "codalt.txt"):
            self.assertIn(f[0], articles)
            self.assertTrue(f[2].strip(), f)

    def test_agent_files_hold_their_customers_and_every_weekday(self):
        all_lines = read_lines(self.home, "clienti.txt")
        for agent in company_data.AGENT_CODES:
            mine = [line for line in all_lines if line.split(b";")[5] == agent.encode()]
            self.assertEqual(read_lines(self.home, "cl%s1.txt" % agent), mine)
            codes = {line.split(b";")[4] for line in mine}
            routes = records(self.home, "cl%s2.txt" % agent)
            self.assertEqual({f[4] for f in routes}, codes)
            days = [f[5][:3].decode() for f in routes]
            self.assertEqual(set(days), set(company_data.WEEKDAYS), agent)
            self.assertEqual(days, sorted(days, key=company_data.WEEKDAYS.index))

    def test_payment_terms_are_code_and_description(self):
        self.assertIn(b"RB3060;Ricevuta bancaria 30-60 gg;", read_lines(self.home, "pagamenti.txt"))


class Runs(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="company-test-")
        self.addCleanup(shutil.rmtree, self.home)

    def test_a_second_run_changes_nothing_and_a_new_size_regenerates(self):
        self.assertTrue(generate(self.home, articles=300)["generated"])
        target = os.path.join(self.home, FOLDER, "art-x-cat1.txt")
        os.utime(target, (1000, 1000))
        self.assertFalse(generate(self.home, articles=300)["generated"])
        self.assertEqual(os.path.getmtime(target), 1000)
        # forced: the same content is not rewritten, so its date stays
        self.assertTrue(generate(self.home, articles=300, force=True)["generated"])
        self.assertEqual(os.path.getmtime(target), 1000)
        # a file gone is made again
        os.remove(os.path.join(self.home, FOLDER, "netti.txt"))
        self.assertTrue(generate(self.home, articles=300)["generated"])
        self.assertTrue(os.path.isfile(os.path.join(self.home, FOLDER, "netti.txt")))
        folder = os.path.join(self.home, company.ARTICLE_PICTURES)
        before = set(os.listdir(folder))
        with open(os.path.join(folder, "A00001.png"), "wb") as other:
            other.write(b"not ours")
        self.assertTrue(generate(self.home, articles=100)["generated"])
        self.assertNotEqual(os.path.getmtime(target), 1000)
        after = set(os.listdir(folder))
        self.assertLess(len(after), len(before))
        # a picture this generator never wrote is left alone
        self.assertIn("A00001.png", after)
        self.assertEqual(len(records(self.home, "art-x-cat1.txt")), 100)

    def test_no_logo_removes_the_logo_it_had_published(self):
        generate(self.home, articles=50)
        logo = os.path.join(self.home, FOLDER, "logo.png")
        self.assertEqual(png_size(logo)[1], 256)
        generate(self.home, articles=50, logo=False)
        self.assertFalse(os.path.exists(logo))

    def test_another_seed_gives_another_catalogue(self):
        generate(self.home, articles=200)
        other = os.path.join(self.home, "other")
        os.mkdir(other)
        generate(other, articles=200, seed="2")
        self.assertNotEqual(read_lines(self.home, "art-x-cat1.txt"), read_lines(other, "art-x-cat1.txt"))
        self.assertNotEqual(read_lines(self.home, "clienti.txt"), read_lines(other, "clienti.txt"))

    def test_pictures_are_bounded_for_big_catalogues(self):
        with mock.patch.object(company, "PICTURE_LIMIT", 40):
            summary = generate(self.home, articles=1000)
        folder = os.path.join(self.home, company.ARTICLE_PICTURES)
        self.assertLessEqual(len(os.listdir(folder)), 40)
        self.assertGreater(len(os.listdir(folder)), 20)
        self.assertEqual(summary["pictures"],
                         len(os.listdir(folder)) + len(company.BRANDS) + len(company.CATEGORIES) + 1)

    def test_fewer_articles_than_pairs_lists_only_pairs_with_articles(self):
        generate(self.home, articles=5)
        self.assertEqual(len(records(self.home, "art-x-cat1.txt")), 5)
        self.assertEqual(len(read_lines(self.home, "cat2-x-cat1.txt")), 5)

    def test_out_of_range_sizes_are_refused(self):
        for articles in (0, company.MAX_ARTICLES + 1):
            with self.assertRaises(ValueError):
                generate(self.home, articles=articles)


if __name__ == "__main__":
    unittest.main()
