/* Walks through an installer's pages as a user who clicks the default button
 * ("Weiter", "Annehmen", "Installieren", "Fertig stellen") does, and prints
 * what each page shows, for the installer test to check:
 *
 *   installer_pages.exe SETUP.EXE [TEXT]
 *
 * For each page a line "== Seite N", then one line per visible control that
 * has a text: "Klasse|Text", check boxes as "Klasse|[x] Text" or "[ ] Text"
 * (UTF-8). A check box whose text holds TEXT is cleared after it is printed,
 * as a user takes a choice away; on the last page so are those that would
 * start something ("... starten", "... anzeigen"). The exit code is the
 * installer's, or 3 when its window does not come or a page does not change. */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <wchar.h>

static DWORD g_pid;
static HWND g_main;

static BOOL CALLBACK FindMain(HWND hwnd, LPARAM unused)
{
    DWORD pid = 0;
    wchar_t cls[64];
    (void)unused;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != g_pid || !IsWindowVisible(hwnd))
        return TRUE;
    GetClassNameW(hwnd, cls, 64);
    if (wcscmp(cls, L"#32770") != 0)
        return TRUE;
    g_main = hwnd;
    return FALSE;
}

/* The page: the dialog inside the installer's window. */
static HWND Page(void)
{
    return FindWindowExW(g_main, NULL, L"#32770", NULL);
}

static void Text(HWND hwnd, wchar_t* text, int size)
{
    DWORD_PTR length = 0;
    text[0] = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &length);
    for (wchar_t* p = text; *p; ++p) {
        if (*p == L'\r' || *p == L'\n')
            *p = L' ';
    }
}

static int IsCheckBox(HWND hwnd)
{
    wchar_t cls[64];
    GetClassNameW(hwnd, cls, 64);
    if (wcscmp(cls, L"Button") != 0)
        return 0;
    const LONG type = GetWindowLongW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

static int g_last;
static const wchar_t* g_clear = L"";

static BOOL CALLBACK PrintControl(HWND hwnd, LPARAM unused)
{
    wchar_t cls[64];
    wchar_t text[2048];
    (void)unused;
    if (!IsWindowVisible(hwnd))
        return TRUE;
    GetClassNameW(hwnd, cls, 64);
    Text(hwnd, text, 2048);
    if (!text[0] || wcscmp(cls, L"#32770") == 0)
        return TRUE;
    if (IsCheckBox(hwnd)) {
        const LRESULT checked = SendMessageW(hwnd, BM_GETCHECK, 0, 0);
        if ((g_clear[0] && wcsstr(text, g_clear)) || (g_last && (wcsstr(text, L"starten") || wcsstr(text, L"anzeigen")))) {
            SendMessageW(hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
        }
        wprintf(L"%ls|[%lc] %ls\n", cls, checked == BST_CHECKED ? L'x' : L' ', text);
    } else {
        wprintf(L"%ls|%ls\n", cls, text);
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) {
        fwprintf(stderr, L"Aufruf: installer_pages SETUP.EXE [TEXT]\n");
        return 2;
    }
    if (argc == 3)
        g_clear = argv[2];
    _setmode(_fileno(stdout), _O_U8TEXT);
    STARTUPINFOW si;
    ZeroMemory(&si, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    wchar_t command[2048];
    swprintf(command, 2048, L"\"%ls\"", argv[1]);
    if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
        fwprintf(stderr, L"installer_pages: %ls startet nicht\n", argv[1]);
        return 3;
    }
    g_pid = pi.dwProcessId;
    for (int i = 0; i < 600 && !g_main; ++i) {
        Sleep(100);
        EnumWindows(FindMain, 0);
    }
    if (!g_main) {
        fwprintf(stderr, L"installer_pages: kein Fenster\n");
        TerminateProcess(pi.hProcess, 3);
        return 3;
    }
    HWND shown = NULL;
    for (int number = 1; number <= 20; ++number) {
        /* The next page, once it is there and its default button works (the
         * installation page enables it when it is done). */
        HWND next = GetDlgItem(g_main, 1);
        HWND page = NULL;
        for (int i = 0; i < 1200; ++i) {
            if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0)
                break;
            page = Page();
            if (page && page != shown && IsWindowEnabled(next))
                break;
            page = NULL;
            Sleep(100);
        }
        if (!page)
            break;
        Sleep(500);
        shown = page;
        wchar_t caption[256];
        Text(next, caption, 256);
        g_last = wcsstr(caption, L"Fertig") != NULL;
        wprintf(L"== Seite %d\n", number);
        EnumChildWindows(g_main, PrintControl, 0);
        fflush(stdout);
        PostMessageW(next, BM_CLICK, 0, 0);
        if (g_last)
            break;
    }
    if (WaitForSingleObject(pi.hProcess, 60000) != WAIT_OBJECT_0) {
        fwprintf(stderr, L"installer_pages: die Installation endet nicht\n");
        TerminateProcess(pi.hProcess, 3);
        return 3;
    }
    DWORD code = 3;
    GetExitCodeProcess(pi.hProcess, &code);
    return (int)code;
}
