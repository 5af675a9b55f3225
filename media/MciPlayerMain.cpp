// SPDX-License-Identifier: GPL-3.0-or-later
// daylune-player on Windows: one call to prayer, played by the system's media control interface
// (MCI) in a process of its own and speaking the same lines as the player over Qt Multimedia
// (see PlayerProtocol.h). MCI plays mp3, wav and wma and tells the end of the file to a window,
// so neither Qt Multimedia nor its codecs ship for Windows.
#include "PlayerProtocol.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <windows.h>

#include <mmsystem.h>
#include <shellapi.h>

namespace {

// Posted by the thread that reads the commands to the window that MCI reports to.
constexpr UINT kPlayCommand = WM_APP + 1;
constexpr UINT kInputEnded = WM_APP + 2;

constexpr const wchar_t* kAlias = L"daylune_call";

std::wstring g_file;
bool g_opened = false;

void tell(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

[[noreturn]] void end(int code) {
    if (g_opened) mciSendStringW((std::wstring(L"close ") + kAlias).c_str(), nullptr, 0, nullptr);
    std::fflush(stdout);
    std::_Exit(code);
}

[[noreturn]] void fail(MCIERROR error) {
    wchar_t text[256] = {};
    if (!mciGetErrorStringW(error, text, DWORD(std::size(text))))
        std::swprintf(text, std::size(text), L"MCI error %lu", static_cast<unsigned long>(error));
    tell(player::failedLine(QString::fromWCharArray(text)));
    end(1);
}

// The device by the file's name: the wave device for wav, which needs no codec; the DirectShow
// one (MPEGVideo) for mp3, wma and whatever else the system can decode.
std::wstring deviceFor(const std::wstring& file) {
    const std::size_t dot = file.find_last_of(L'.');
    std::wstring extension = dot == std::wstring::npos ? std::wstring() : file.substr(dot + 1);
    CharLowerBuffW(extension.data(), DWORD(extension.size()));
    return extension == L"wav" ? L"waveaudio" : L"mpegvideo";
}

void play(HWND window) {
    // Loaded when told to play, as the Qt player does: the file is the one there at the call.
    if (g_opened) return;
    const std::wstring open =
        L"open \"" + g_file + L"\" type " + deviceFor(g_file) + L" alias " + kAlias;
    if (const MCIERROR error = mciSendStringW(open.c_str(), nullptr, 0, nullptr)) fail(error);
    g_opened = true;
    // "notify": MCI posts MM_MCINOTIFY to the window when the play ends, however it ends.
    const std::wstring start = std::wstring(L"play ") + kAlias + L" notify";
    if (const MCIERROR error = mciSendStringW(start.c_str(), nullptr, 0, window)) fail(error);
    tell(QByteArray(player::kPlaying) + '\n');
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kPlayCommand:
        play(window);
        return 0;
    case kInputEnded:
        // The stop: the tray program closed its end, or is gone.
        end(0);
    case MM_MCINOTIFY:
        if (wParam == MCI_NOTIFY_SUCCESSFUL) {
            tell(QByteArray(player::kStopped) + '\n');
            tell(QByteArray(player::kEnded) + '\n');
            end(0);
        }
        if (wParam == MCI_NOTIFY_FAILURE) {
            tell(player::failedLine(QStringLiteral("MCI could not play the file to its end")));
            end(1);
        }
        // Aborted or superseded: only a later command of ours does that, and none comes.
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int main() {
    // The file's name as the caller gave it, whatever the system's code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fprintf(stderr, "usage: daylune-player FILE\n");
        return 2;
    }
    g_file = argv[1];
    LocalFree(argv);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DayluneCallToPrayer";
    if (!RegisterClassW(&windowClass)) return 1;
    // A message-only window: it is never shown, and only receives what MCI and the reader post.
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", 0, 0, 0, 0, 0,
                                        HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;

    // The commands, a line each, read apart from the message loop, which cannot wait on a pipe.
    std::thread([window] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin)) {
            if (QByteArray(line).trimmed() == player::kPlay)
                PostMessageW(window, kPlayCommand, 0, 0);
        }
        PostMessageW(window, kInputEnded, 0, 0);
    }).detach();

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    end(0);
}
