"""The office helper of the yurahosi runtime.

The runtime starts one per run, with the Python that has LibreOffice's UNO
bridge. It starts a private, headless LibreOffice (a profile of its own, in
the run's private folder) and carries out the spreadsheet and word-processor
requests that arrive on standard input, one JSON object a line:

    {"op": NAME, "args": [TEXT, ...]}

Each gets one JSON line back on standard output:

    {"ok": true, "text": TEXT} or {"ok": true, "number": NUMBER}
    {"ok": false, "code": CODE, "detail": TEXT}

The first line written tells whether the bridge could be loaded:
{"ready": true}, or {"ready": false, "code": "nobridge"}.

When standard input ends (the runtime ended, or let the helper go), LibreOffice
is shut down: asked first when it is idle, and its whole process group killed
when it does not end in time or is busy. The runtime's death ends the helper
too (SIGTERM from the kernel), and with it the office.
"""

import json
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import time

try:
    import uno
    from com.sun.star.beans import PropertyValue
    from com.sun.star.lang import DisposedException, IndexOutOfBoundsException
except ImportError:
    sys.stdout.write(json.dumps({"ready": False, "code": "nobridge"}) + "\n")
    sys.stdout.flush()
    sys.exit(3)

# Seconds the office gets to close by itself before it is killed.
CLOSE_SECONDS = 5
ALWAYS_EXECUTE_NO_WARN = 4  # com.sun.star.document.MacroExecMode
PARAGRAPH_BREAK = 0  # com.sun.star.text.ControlCharacter
LINE_BREAK = 1
CSV_FILTER = "Text - txt - csv (StarCalc)"
# Comma, double quote, code page 932, from line 1; text cells quoted only
# where they need it, cells written as shown.
CSV_OPTIONS = "44,34,60,1,,0,false,true,true"

SPREADSHEET_FILTERS = {
    ".xlsx": "Calc MS Excel 2007 XML",
    ".xlsm": "Calc MS Excel 2007 VBA XML",
    ".xls": "MS Excel 97",
    ".ods": "calc8",
    ".csv": CSV_FILTER,
}
WORD_FILTERS = {
    ".docx": "MS Word 2007 XML",
    ".doc": "MS Word 97",
    ".odt": "writer8",
    ".rtf": "Rich Text Format",
    ".txt": "Text (encoded)",
}
# Formats that are written out rather than saved as the document's own.
EXPORT_FILTERS = {".pdf": ("calc_pdf_Export", "writer_pdf_Export")}

NUMBER = re.compile(r"^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$")
DATE_TYPE, TIME_TYPE, LOGICAL_TYPE = 2, 4, 1024  # com.sun.star.util.NumberFormat
FORMULA_VALUE, FORMULA_ERROR = 1, 4  # com.sun.star.sheet.FormulaResult
LINE_ENDS = re.compile(r"\r\n|\r|\n")

out_lock = threading.Lock()


def write(message):
    with out_lock:
        sys.stdout.write(json.dumps(message, ensure_ascii=True) + "\n")
        sys.stdout.flush()


class Failure(Exception):
    def __init__(self, code, detail=""):
        Exception.__init__(self, code)
        self.code = code
        self.detail = detail


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def uno_message(error):
    message = getattr(error, "Message", None)
    return message if message else (str(error) or type(error).__name__)


class Office:
    """The headless office and the documents the script works on."""

    def __init__(self, soffice, profile, pipe):
        self.soffice, self.profile, self.pipe = soffice, profile, pipe
        self.process = None
        self.desktop = None
        self.context = None
        self.sheets_started = False
        self.books = []
        self.book = None
        self.sheet = None
        self.words_started = False
        self.documents = []
        self.document = None

    # --- The office itself ---

    def launch(self, seconds=60):
        if self.desktop is not None and self.process is not None and self.process.poll() is None:
            return
        if self.desktop is not None:
            # The office went away under us: start afresh, without its documents.
            self.kill()
            self.desktop = None
            self.books, self.book, self.sheet = [], None, None
            self.documents, self.document = [], None
        os.makedirs(self.profile, exist_ok=True)
        connection = "pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe
        try:
            self.process = subprocess.Popen(
                [self.soffice, "--headless", "--invisible", "--nologo", "--norestore", "--nodefault",
                 "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(self.profile),
                 "--accept=" + connection],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True)
        except OSError as error:
            raise Failure("nostart", str(error))
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + float(seconds)
        while True:
            try:
                self.context = resolver.resolve("uno:" + connection)
                break
            except Exception:
                status = self.process.poll()
                if status is not None:
                    self.process = None
                    raise Failure("nostart", "(%d)" % status)
                if time.monotonic() > deadline:
                    self.kill()
                    raise Failure("nostart", "")
                time.sleep(0.1)
        self.desktop = self.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                             self.context)

    def shut_down(self):
        """Closes the documents and ends the office, politely."""
        for document in self.books + self.documents:
            close_quietly(document)
        self.books, self.documents = [], []
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass
            self.desktop = None
        if self.process is not None:
            try:
                self.process.wait(CLOSE_SECONDS)
            except subprocess.TimeoutExpired:
                pass
        self.kill()

    def kill(self):
        """Ends the office's whole process group at once."""
        if self.process is None:
            return
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except OSError:
            pass
        try:
            self.process.wait(CLOSE_SECONDS)
        except subprocess.TimeoutExpired:
            pass
        self.process = None

    def shut_down_when_unused(self):
        if not self.sheets_started and not self.words_started:
            self.shut_down()

    def load(self, path, extra=()):
        properties = (prop("Hidden", True), prop("MacroExecutionMode", ALWAYS_EXECUTE_NO_WARN)) + tuple(extra)
        try:
            document = self.desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, properties)
        except Exception as error:
            raise Failure("openfailed", uno_message(error))
        if document is None:
            raise Failure("openfailed")
        return document

    def new_document(self, kind):
        return self.desktop.loadComponentFromURL("private:factory/" + kind, "_blank", 0, (prop("Hidden", True),))

    # --- The spreadsheet ---

    def require_sheets(self):
        if not self.sheets_started or self.desktop is None:
            raise Failure("notrunning")

    def require_sheet(self):
        self.require_sheets()
        if self.sheet is None:
            raise Failure("nodocument")
        return self.sheet

    def use_book(self, book):
        self.books.append(book)
        self.book = book
        controller = book.getCurrentController()
        self.sheet = controller.getActiveSheet() if controller is not None else book.Sheets.getByIndex(0)

    def calc_start(self):
        self.launch()  # again, after both applications had quit
        self.sheets_started = True
        self.use_book(self.new_document("scalc"))

    def calc_open(self, path):
        self.require_sheets()
        extra = ()
        if path.lower().endswith(".csv"):
            extra = (prop("FilterName", CSV_FILTER), prop("FilterOptions", CSV_OPTIONS))
        book = self.load(path, extra)
        if not book.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
            close_quietly(book)
            raise Failure("openfailed")
        self.use_book(book)

    def calc_save(self, path, form):
        self.require_sheet()
        extension = os.path.splitext(path)[1].lower()
        if form == "csv":
            extension = ".csv"
        store(self.book, path, extension, SPREADSHEET_FILTERS, SPREADSHEET_FILTERS[".xlsx"], 0)

    def calc_quit(self):
        self.require_sheets()
        for book in self.books:
            close_quietly(book)
        self.books, self.book, self.sheet = [], None, None
        self.sheets_started = False
        self.shut_down_when_unused()

    def cell(self, x, y):
        sheet = self.require_sheet()
        try:
            return sheet.getCellByPosition(int(x), int(y))
        except IndexOutOfBoundsException:
            raise Failure("badcell")

    def calc_set(self, x, y, value):
        cell = self.cell(x, y)
        if value.startswith("="):
            cell.setFormula(value)
        elif NUMBER.match(value):
            cell.setValue(float(value))
        else:
            cell.setString(value)

    def calc_get(self, x, y):
        cell = self.cell(x, y)
        kind = cell.getType().value
        if kind == "EMPTY":
            return {"text": ""}
        if kind == "TEXT" or (kind == "FORMULA" and cell.FormulaResultType2 != FORMULA_VALUE):
            return {"text": cell.getString()}
        return self.number_or_date(cell)

    def number_or_date(self, cell):
        """A number, or the text of a date, time or truth value as the sheet shows its kind."""
        value = cell.getValue()
        try:
            kind = self.book.getNumberFormats().getByKey(cell.NumberFormat).Type
        except Exception:
            kind = 0
        if kind & LOGICAL_TYPE:
            return {"text": "True" if value else "False"}
        if kind & (DATE_TYPE | TIME_TYPE):
            return {"text": serial_text(value, bool(kind & DATE_TYPE), bool(kind & TIME_TYPE))}
        return {"number": value}

    def calc_macro(self, name):
        self.require_sheet()
        run_macro(self, self.book, name)

    def calc_print(self):
        self.require_sheet()
        print_document(self.book)

    # --- The word processor ---

    def require_words(self):
        if not self.words_started or self.desktop is None:
            raise Failure("notrunning")

    def require_document(self):
        self.require_words()
        if self.document is None:
            raise Failure("nodocument")
        return self.document

    def use_document(self, document):
        self.documents.append(document)
        self.document = document

    def word_start(self):
        self.launch()
        self.words_started = True
        self.use_document(self.new_document("swriter"))

    def word_open(self, path):
        self.require_words()
        document = self.load(path)
        if not document.supportsService("com.sun.star.text.TextDocument"):
            close_quietly(document)
            raise Failure("openfailed")
        self.use_document(document)

    def word_save(self, path, form):
        document = self.require_document()
        extension = os.path.splitext(path)[1].lower()
        store(document, path, extension, WORD_FILTERS, WORD_FILTERS[".doc"], 1)

    def word_quit(self):
        self.require_words()
        for document in self.documents:
            close_quietly(document)
        self.documents, self.document = [], None
        self.words_started = False
        self.shut_down_when_unused()

    def word_bookmark(self, name, value):
        bookmarks = self.require_document().getBookmarks()
        if not bookmarks.hasByName(name):
            raise Failure("nobookmark")
        anchor = bookmarks.getByName(name).getAnchor()
        text = anchor.getText()
        cursor = text.createTextCursorByRange(anchor)
        cursor.setString("")
        insert_text(text, cursor, value)

    def word_insert(self, value):
        text = self.require_document().getText()
        insert_text(text, text.createTextCursorByRange(text.getEnd()), value)

    def word_text(self):
        """The body as the word processor gives it: each paragraph ends in CR, a line break is VT."""
        parts = []
        enumeration = self.require_document().getText().createEnumeration()
        while enumeration.hasMoreElements():
            element = enumeration.nextElement()
            if element.supportsService("com.sun.star.text.TextTable"):
                for name in element.getCellNames():
                    parts.append(element.getCellByName(name).getString().replace("\n", "\v") + "\r")
            else:
                parts.append(element.getString().replace("\n", "\v") + "\r")
        return {"text": "".join(parts)}

    def word_macro(self, name):
        run_macro(self, self.require_document(), name)

    def word_print(self):
        print_document(self.require_document())


def close_quietly(document):
    try:
        document.setModified(False)
    except Exception:
        pass
    try:
        document.close(True)
    except Exception:
        try:
            document.dispose()
        except Exception:
            pass


def print_document(document):
    """Prints on the default printer; without one the office would print nowhere, silently."""
    printer = dict((value.Name, value.Value) for value in document.getPrinter())
    if not printer.get("Name"):
        raise Failure("noprinter")
    document.print(())


def store(document, path, extension, filters, fallback, export_index):
    """Saves under the new name in the extension's format; PDF is exported."""
    url = uno.systemPathToFileUrl(path)
    try:
        if extension in EXPORT_FILTERS:
            document.storeToURL(url, (prop("FilterName", EXPORT_FILTERS[extension][export_index]),))
            return
        properties = [prop("FilterName", filters.get(extension, fallback)), prop("Overwrite", True)]
        if extension == ".csv":
            properties.append(prop("FilterOptions", CSV_OPTIONS))
        elif extension == ".txt" and filters is WORD_FILTERS:
            properties.append(prop("FilterOptions", "MS_932,CRLF"))
        document.storeAsURL(url, tuple(properties))
    except Exception as error:
        raise Failure("savefailed", uno_message(error))


def insert_text(text, cursor, value):
    """Inserts at the cursor; CR LF, CR and LF start a paragraph, VT is a line break."""
    for index, paragraph in enumerate(LINE_ENDS.split(value)):
        if index > 0:
            text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
        for piece_index, piece in enumerate(paragraph.split("\v")):
            if piece_index > 0:
                text.insertControlCharacter(cursor, LINE_BREAK, False)
            if piece:
                text.insertString(cursor, piece, False)


def serial_text(value, has_date, has_time):
    """A day count from 1899-12-30 as yyyy/mm/dd, hh:mm:ss, or both."""
    import datetime
    moment = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=value)
    moment = (moment + datetime.timedelta(microseconds=500000)).replace(microsecond=0)
    if has_date and (not has_time or moment.time() == datetime.time(0)):
        return moment.strftime("%Y/%m/%d")
    if not has_date:
        return moment.strftime("%H:%M:%S")
    return moment.strftime("%Y/%m/%d %H:%M:%S")


MACRO_HEADER = r"^[ \t]*(?:(?:public|private|static)[ \t]+)*(?:sub|function)[ \t]+%s\b"


def run_macro(office, document, name):
    """Runs a Basic macro named "Macro", "Module.Macro" or "Library.Module.Macro"
    (a "Book!" prefix is ignored): the document's libraries first, then the
    office's own."""
    written = name.split("!")[-1].strip().strip("'")
    parts = written.split(".")
    macro = parts[-1]
    for location, container in (("document", getattr(document, "BasicLibraries", None)),
                                ("application", application_libraries(office))):
        if container is None:
            continue
        found = find_macro(container, parts)
        if found is None:
            continue
        library, module = found
        uri = "vnd.sun.star.script:%s.%s.%s?language=Basic&location=%s" % (library, module, macro, location)
        provider = document.getScriptProvider() if location == "document" else application_scripts(office)
        provider.getScript(uri).invoke((), (), ())
        return
    raise Failure("nomacro")


def find_macro(container, parts):
    pattern = re.compile(MACRO_HEADER % re.escape(parts[-1]), re.IGNORECASE | re.MULTILINE)
    for library in container.getElementNames():
        if len(parts) == 3 and library.lower() != parts[0].lower():
            continue
        container.loadLibrary(library)
        modules = container.getByName(library)
        for module in modules.getElementNames():
            if len(parts) >= 2 and module.lower() != parts[-2].lower():
                continue
            source = modules.getByName(module)
            if isinstance(source, str) and pattern.search(source):
                return library, module
    return None


def application_libraries(office):
    return office.context.ServiceManager.createInstanceWithContext(
        "com.sun.star.script.ApplicationScriptLibraryContainer", office.context)


def application_scripts(office):
    factory = office.context.ServiceManager.createInstanceWithContext(
        "com.sun.star.script.provider.MasterScriptProviderFactory", office.context)
    return factory.createScriptProvider("")


OPERATIONS = {
    "launch": Office.launch,
    "calc.start": Office.calc_start,
    "calc.open": Office.calc_open,
    "calc.save": Office.calc_save,
    "calc.quit": Office.calc_quit,
    "calc.set": Office.calc_set,
    "calc.get": Office.calc_get,
    "calc.macro": Office.calc_macro,
    "calc.print": Office.calc_print,
    "word.start": Office.word_start,
    "word.open": Office.word_open,
    "word.save": Office.word_save,
    "word.quit": Office.word_quit,
    "word.bookmark": Office.word_bookmark,
    "word.insert": Office.word_insert,
    "word.text": Office.word_text,
    "word.macro": Office.word_macro,
    "word.print": Office.word_print,
}


def serve(office, requests, idle):
    """The worker: carries out the requests one by one, in the order they came."""
    while True:
        line = requests.get()
        if line is None:
            office.shut_down()
            return
        idle.clear()
        try:
            request = json.loads(line)
            operation = OPERATIONS.get(request.get("op"))
            if operation is None:
                raise Failure("unknown", str(request.get("op")))
            result = operation(office, *request.get("args", []))
            reply = {"ok": True}
            if isinstance(result, dict):
                reply.update(result)
        except Failure as failure:
            reply = {"ok": False, "code": failure.code, "detail": failure.detail}
        except DisposedException:
            reply = {"ok": False, "code": "lost"}  # the office went away
        except Exception as error:
            reply = {"ok": False, "code": "suite", "detail": uno_message(error)}
        write(reply)
        idle.set()


def end_with_parent():
    """The kernel sends SIGTERM when the runtime that started us dies."""
    try:
        import ctypes
        ctypes.CDLL(None).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except Exception:
        pass


def main():
    arguments = dict(zip(sys.argv[1::2], sys.argv[2::2]))
    office = Office(arguments["--soffice"], arguments["--profile"], arguments["--pipe"])
    parent = os.getppid()

    def terminate(signum, frame):
        office.kill()
        os._exit(0)

    signal.signal(signal.SIGTERM, terminate)
    end_with_parent()
    if os.getppid() != parent:
        terminate(0, None)
    write({"ready": True})

    requests = queue.Queue()
    idle = threading.Event()
    idle.set()
    worker = threading.Thread(target=serve, args=(office, requests, idle), daemon=True)
    worker.start()
    for line in sys.stdin.buffer:
        requests.put(line.decode("utf-8"))
    # Standard input ended: an idle office is closed politely, a busy one
    # (a hung call) is killed.
    if idle.is_set():
        requests.put(None)
        worker.join(3 * CLOSE_SECONDS)
    office.kill()


if __name__ == "__main__":
    main()
