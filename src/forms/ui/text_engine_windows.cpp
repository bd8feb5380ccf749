// The Windows side of the choice of Qt's text engine (forms/ui/text_engine.h).
#include "forms/ui/text_engine.h"

#include "forms/ui/font.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <windows.h>

namespace kandelo::forms {

namespace {

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM result)
{
    *reinterpret_cast<bool*>(result) = true;
    return 0;
}

// Whether Windows has the design font, under its English or its Japanese name.
bool hasDesignFont()
{
    bool has = false;
    HDC screen = GetDC(nullptr);
    for (const wchar_t* name : {L"MS PGothic", L"ＭＳ Ｐゴシック"}) {
        LOGFONTW wanted{};
        wanted.lfCharSet = DEFAULT_CHARSET;
        wcsncpy_s(wanted.lfFaceName, LF_FACESIZE, name, _TRUNCATE);
        EnumFontFamiliesExW(screen, &wanted, found, reinterpret_cast<LPARAM>(&has), 0);
    }
    ReleaseDC(nullptr, screen);
    return has;
}

// The folder of the running executable, which holds the carried face.
QString executableFolder()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const QString file = QString::fromWCharArray(path, static_cast<int>(length));
    return file.left(file.lastIndexOf(u'\\'));
}

} // namespace

void chooseTextEngine()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !QFile::exists(carriedFontPath(executableFolder()))
        || hasDesignFont())
        return;
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
}

} // namespace kandelo::forms
