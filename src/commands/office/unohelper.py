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

import datetime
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
    ".pdf": "calc_pdf_Export",
}
WORD_FILTERS = {
    ".docx": "MS Word 2007 XML",
    ".doc": "MS Word 97",
    ".odt": "writer8",
    ".rtf": "Rich Text Format",
    ".txt": "Text (encoded)",
    ".pdf": "writer_pdf_Export",
}
# Formats that are written out rather than saved as the document's own.
EXPORT_FILTERS = {"calc_pdf_Export", "writer_pdf_Export"}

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
    """The headless office: started on first use, shut down when neither
    application needs it any more, or when the helper ends."""

    def __init__(self, soffice, profile, pipe):
        self.soffice, self.profile, self.pipe = soffice, profile, pipe
        self.process = None
        self.desktop = None
        self.context = None
        self.sheets = Spreadsheet(self)
        self.words = Application(self, "swriter", "com.sun.star.text.TextDocument")

    def launch(self, seconds=60):
        if self.desktop is not None and self.process is not None and self.process.poll() is None:
            return
        if self.desktop is not None:
            # The office went away under us: start afresh, without its documents.
            self.kill()
            self.desktop = None
            self.sheets.forget()
            self.words.forget()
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
        self.sheets.close_all()
        self.words.close_all()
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
        if not self.sheets.started and not self.words.started:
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

    def new_document(self, factory):
        return self.desktop.loadComponentFromURL("private:factory/" + factory, "_blank", 0, (prop("Hidden", True),))


class Application:
    """The spreadsheet or the word processor: whether the script started it,
    the documents it opened, and the current one."""

    def __init__(self, office, factory, service):
        self.office, self.factory, self.service = office, factory, service
        self.started = False
        self.documents = []
        self.document = None

    def start(self):
        self.office.launch()  # again, after both applications had quit
        self.started = True
        self.use(self.office.new_document(self.factory))

    def require(self):
        if not self.started or self.office.desktop is None:
            raise Failure("notrunning")

    def current(self):
        self.require()
        if self.document is None:
            raise Failure("nodocument")
        return self.document

    def open(self, path, extra=()):
        self.require()
        document = self.office.load(path, extra)
        if not document.supportsService(self.service):
            close_quietly(document)
            raise Failure("openfailed")
        self.use(document)

    def use(self, document):
        self.documents.append(document)
        self.document = document

    def close_all(self):
        for document in self.documents:
            close_quietly(document)
        self.forget()

    def forget(self):
        self.documents, self.document = [], None

    def quit(self):
        """Every document closed without saving; the office ends once neither application runs."""
        self.require()
        self.close_all()
        self.started = False
        self.office.shut_down_when_unused()


class Spreadsheet(Application):
    """The spreadsheet, with the active sheet of its current workbook."""

    def __init__(self, office):
        Application.__init__(self, office, "scalc", "com.sun.star.sheet.SpreadsheetDocument")
        self.sheet = None

    def use(self, book):
        Application.use(self, book)
        controller = book.getCurrentController()
        self.sheet = controller.getActiveSheet() if controller is not None else book.Sheets.getByIndex(0)

    def forget(self):
        Application.forget(self)
        self.sheet = None

    def cell(self, x, y):
        self.current()
        try:
            return self.sheet.getCellByPosition(int(x), int(y))
        except IndexOutOfBoundsException:
            raise Failure("badcell")


# --- The requests ---

def calc_open(office, path):
    extra = ()
    if path.lower().endswith(".csv"):
        extra = (prop("FilterName", CSV_FILTER), prop("FilterOptions", CSV_OPTIONS))
    office.sheets.open(path, extra)


def calc_save(office, path, form):
    extension = ".csv" if form == "csv" else os.path.splitext(path)[1].lower()
    store(office.sheets.current(), path, extension, SPREADSHEET_FILTERS, SPREADSHEET_FILTERS[".xlsx"])


def calc_set(office, x, y, value):
    cell = office.sheets.cell(x, y)
    if value.startswith("="):
        cell.setFormula(value)
    elif NUMBER.match(value):
        cell.setValue(float(value))
    else:
        cell.setString(value)


def calc_get(office, x, y):
    cell = office.sheets.cell(x, y)
    kind = cell.getType().value
    if kind == "EMPTY":
        return {"text": ""}
    if kind == "TEXT" or (kind == "FORMULA" and cell.FormulaResultType2 != FORMULA_VALUE):
        return {"text": cell.getString()}
    return number_or_date(office.sheets.document, cell)


def number_or_date(book, cell):
    """A number, or the text of a date, time or truth value as the sheet shows its kind."""
    value = cell.getValue()
    try:
        kind = book.getNumberFormats().getByKey(cell.NumberFormat).Type
    except Exception:
        kind = 0
    if kind & LOGICAL_TYPE:
        return {"text": "True" if value else "False"}
    if kind & (DATE_TYPE | TIME_TYPE):
        return {"text": serial_text(value, bool(kind & DATE_TYPE), bool(kind & TIME_TYPE))}
    return {"number": value}


def word_save(office, path, form):
    """Form 0, the word processor's document format: which one, the extension says."""
    extension = os.path.splitext(path)[1].lower()
    store(office.words.current(), path, extension, WORD_FILTERS, WORD_FILTERS[".doc"])


def word_bookmark(office, name, value):
    bookmarks = office.words.current().getBookmarks()
    if not bookmarks.hasByName(name):
        raise Failure("nobookmark")
    anchor = bookmarks.getByName(name).getAnchor()
    text = anchor.getText()
    cursor = text.createTextCursorByRange(anchor)
    cursor.setString("")
    insert_text(text, cursor, value)


def word_insert(office, value):
    text = office.words.current().getText()
    insert_text(text, text.createTextCursorByRange(text.getEnd()), value)


def word_text(office):
    """The body as the word processor gives it: each paragraph ends in CR, a line break is VT."""
    parts = []
    enumeration = office.words.current().getText().createEnumeration()
    while enumeration.hasMoreElements():
        element = enumeration.nextElement()
        if element.supportsService("com.sun.star.text.TextTable"):
            for name in element.getCellNames():
                parts.append(element.getCellByName(name).getString().replace("\n", "\v") + "\r")
        else:
            parts.append(element.getString().replace("\n", "\v") + "\r")
    return {"text": "".join(parts)}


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


def store(document, path, extension, filters, fallback):
    """Saves under the new name in the extension's format; PDF is exported."""
    url = uno.systemPathToFileUrl(path)
    name = filters.get(extension, fallback)
    try:
        if name in EXPORT_FILTERS:
            document.storeToURL(url, (prop("FilterName", name),))
            return
        properties = [prop("FilterName", name), prop("Overwrite", True)]
        if name == CSV_FILTER:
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
    "launch": lambda office: office.launch(),
    "calc.start": lambda office: office.sheets.start(),
    "calc.open": calc_open,
    "calc.save": calc_save,
    "calc.quit": lambda office: office.sheets.quit(),
    "calc.set": calc_set,
    "calc.get": calc_get,
    "calc.macro": lambda office, name: run_macro(office, office.sheets.current(), name),
    "calc.print": lambda office: print_document(office.sheets.current()),
    "word.start": lambda office: office.words.start(),
    "word.open": lambda office, path: office.words.open(path),
    "word.save": word_save,
    "word.quit": lambda office: office.words.quit(),
    "word.bookmark": word_bookmark,
    "word.insert": word_insert,
    "word.text": word_text,
    "word.macro": lambda office, name: run_macro(office, office.words.current(), name),
    "word.print": lambda office: print_document(office.words.current()),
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
