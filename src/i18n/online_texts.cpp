/*
 * Defines the texts of the news panel, the poll window and the address lookup failure, together
 * with their row count. The header's inline onlineText passes both to lookup with the caller's
 * language unchanged. As the header declares the two objects extern, it has to be included before
 * they are defined, or they would stay private to this file.
 */
#include "i18n/online_texts.h"

namespace stavex::i18n {

// One table serves two windows whose controls share names, so the news panel's keys carry a
// prefix: news.Label1 is its warning about the version, plain Label1 the poll's prompt. The answer
// rows repeat the Russian text in the English column, so the wording does not depend on the
// language, unlike the translated RadioButton captions. RadioButton4 asks for the user's own words
// and has no answer row.
const TextEntry kOnlineTexts[] = {
    // News panel of the drawing window.
    {"news.Label1", "Внимание! Ваша версия программы не самая новая!",
     "Attention! Your version of the program is not up-to-date!"},
    {"news.Button3", "Скачать", "Download"},
    {"news.Label2", "Месседж автора", "Author's message"},
    {"news.Button1", "Задать вопрос автору!", "Ask the author!"},
    {"news.Button6", "Главная страница", "Home page"},
    {"news.Button7", "Вконтакте", "Community"},
    // Poll window.
    {"Form5", "Опрос", "Poll"},
    {"StaticText1",
     "Здравствуйте! Вы только что работали с программой 'Ставекс pro plus', спасибо! "
     "Пожалуйста уделите минутку Вашего внимания - поучаствуйте в опросе по работе программы!",
     "Hello! You have finished working with the program 'Stavex pro plus', thank you! "
     "Please tell me your opinion about the program!"},
    {"Label1", "Выберете один из вариантов ответа - ", "Choose one of the options - "},
    {"RadioButton1", "Спасибо, программа понравилась возможно куплю",
     "Thanks, the program enjoyed, maybe buy"},
    {"RadioButton2", "Программа не понравилась, ожидал большего",
     "The program is not liked, wanted more"},
    {"RadioButton3", "Хотелось бы больше функциональности", "I would like more functionality"},
    {"RadioButton4", "Свой вариант ответа (опишите предложения и замечания):",
     "Your answer (Please describe the proposals and comments):"},
    {"Label2", "Спасибо!", "Thank you!"},
    {"Button1", "Ok", "Ok"},
    {"answer1", " 1 - Спасибо, программа понравилась! ", " 1 - Спасибо, программа понравилась! "},
    {"answer2", " 2 - Программа не понравилась, ожидал большего ",
     " 2 - Программа не понравилась, ожидал большего "},
    {"answer3", " 3 - Хотелось бы больше функциональности! ",
     " 3 - Хотелось бы больше функциональности! "},
    {"msg.noChoice", "Пожалуйста сделайте выбор вариантов ответа!", "Please choose an answer!"},
    {"msg.sendFailed", "Извините! попробуйте отправить письмо автору вручную!",
     "Sorry! Please try to send the author a letter yourself!"},
    // Usage report and poll: the address lookup failed (%1 the service, %2 why).
    {"msg.addressLookupFailed", "Не удалось узнать адрес компьютера у %1: %2",
     "Could not look up the computer's address at %1: %2"},
};

// Must stay below the table and in this file, since sizeof needs the array's full length, which
// the header leaves open.
const std::size_t kOnlineTextCount = sizeof(kOnlineTexts) / sizeof(kOnlineTexts[0]);

} // namespace stavex::i18n
