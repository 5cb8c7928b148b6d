#include "i18n/base_texts.h"

namespace stavex::i18n {

namespace {

const TextEntry kBaseTexts[] = {
    {"fileOpen", "Не удается открыть файл «%1». %2", "Cannot open file \"%1\". %2"},
    {"fileCreate", "Не удается создать файл «%1». %2", "Cannot create file \"%1\". %2"},
    {"fileWrite", "Не удается записать файл «%1». %2", "Cannot write file \"%1\". %2"},
    // Why a file could not be written, after "fileWrite".
    {"reasonDiskFull", "На диске нет места.", "The disk is full."},
    {"reasonNoPermission", "Нет прав на запись в эту папку или файл.",
     "There is no permission to write this folder or file."},
    {"reasonReadOnly", "Диск доступен только для чтения.", "The disk is read-only."},
    {"reasonIsFolder", "Под этим именем лежит папка.", "A folder has this name."},
    {"reasonNoFolder", "Папки нет.", "The folder does not exist."},
    {"settingsLine", "stavex.ini, строка %1: «%2» не подходит как значение",
     "stavex.ini, line %1: \"%2\" is not a valid value"},
    {"settingsTooShort", "В файле настроек «%1» строк: %2, а нужно %3. Настройки не сохранены.",
     "The settings file \"%1\" has %2 lines; %3 are needed. The options were not saved."},
    // A work folder of the user's own cannot be prepared: the run does not start.
    {"workFolderMake", "Не удается создать папку «%1»: %2. Программа не будет запущена.",
     "Cannot create the folder \"%1\": %2. The program will not start."},
    {"workFolderRead",
     "Не удается прочитать установленный файл «%1»: %2. Программа не будет запущена.",
     "Cannot read the installed file \"%1\": %2. The program will not start."},
    {"workFolderWrite", "Не удается записать файл «%1»: %2. Программа не будет запущена.",
     "Cannot write the file \"%1\": %2. The program will not start."},
    // The lock that keeps a second copy from running cannot be taken: the program
    // runs without it and says so once.
    {"lockUnavailable",
     "Не удается проверить, не запущена ли уже программа: замок «%1» недоступен. %2 "
     "Программа запущена без этой проверки.",
     "Cannot check whether the program is already running: the lock \"%1\" cannot be used. "
     "%2 The program runs without this check."},
    {"lockNoFolder",
     "Не удается проверить, не запущена ли уже программа: нет своей папки пользователя для "
     "замка. Программа запущена без этой проверки.",
     "Cannot check whether the program is already running: there is no folder of the user's "
     "own for the lock. The program runs without this check."},
    {"reasonNotOwnFile", "Под этим именем лежит не файл этого пользователя.",
     "What has this name is not a file of this user."},
    {"planPictures", "Не удается открыть картинки плана помещения",
     "Cannot open the pictures of the room plan"},
    // Shown where no language is known (the one error boundary, the sounds):
    // one wording, the same in both columns.
    {"outOfMemory", "Недостаточно памяти (out of memory)", "Недостаточно памяти (out of memory)"},
    {"soundUnreadable", "Не удается прочитать звук MyWave (cannot read MyWave)",
     "Не удается прочитать звук MyWave (cannot read MyWave)"},
};

} // namespace

QString baseMessage(const char *key, Lang lang) {
    return lookup(kBaseTexts, key, lang == Lang::None ? Lang::Eng : lang);
}

} // namespace stavex::i18n
