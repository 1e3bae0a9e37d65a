// Cross-reference checks of the shipped content: every name and line that one table gives for another
// must exist, so a broken reference fails the build instead of a scene at play time.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devtools/DataTool.h"
#include "engine/assets/Paths.h"
#include "proto/DataRecords.pb.h"
#include "stage/presenter/ExpressionId.h"

namespace game {

namespace {

using namespace data;

// Line IDs of every script table, by table name.
using ChatIndex = std::map<std::string, std::set<int>>;

// Names a record by its place in the file and by its ID, as in "data/ChatBase/Intro.json: record 0
// (ID 7)". The index counts from 0 and still tells two records apart when they share an ID.
std::string Rec(const std::string& file, size_t index, int id) {
    return "data/" + file + ".json: record " + std::to_string(index) + " (ID " + std::to_string(id) + ")";
}

// Collects the broken references it finds instead of stopping at the first. The constructor builds
// the lookup sets, Run then goes through the tables, and the helpers turn each failed lookup into
// a message. The object holds references to the content and to the caller's error list, so both
// must outlive it.
class Checker {
public:
    Checker(const DataTool::Content& content, std::vector<std::string>& errors) : m_content(content), m_errors(errors) {
        // A table enters the index with its first line, so a table without lines is not in m_chats
        // yet when the constructor ends.
        for (const auto& [name, lines] : content.All<ChatBase>())
            for (const ChatBase& line : lines)
                m_chats[name].insert(line.id());
        for (const Calendars& day : content.Fixed<Calendars>())
            m_days.insert(day.id());
        const auto attributes = content.All<CharacterAttribute>();
        for (const Characters& c : content.Fixed<Characters>()) {
            m_characters.insert(c.id());
            // Attribute tables carry a prefix that the character record leaves out: "Hero" is
            // looked up as "CharacterAttri_Hero".
            const auto table = attributes.find("CharacterAttri_" + c.attridataname());
            // Such a character gets no entry in m_attributes, and nothing is reported here:
            // CheckCharacters reports a table name that leads nowhere, and CheckChecks reports a
            // skill check on a character without attributes.
            if (c.attridataname().empty() || table == attributes.end()) continue;
            for (const CharacterAttribute& row : table->second)
                m_attributes[c.id()][row.id()] = row.orivalue();
        }
    }

    // No check waits for another to pass, so a broken table does not hide trouble in the next.
    // CheckChats comes first and completes m_chats with the tables that have no lines, which the
    // later lookups then find.
    void Run(const std::string& contentDir) {
        CheckChats();
        CheckCalendars();
        CheckEvents();
        CheckCharacters();
        CheckBackgrounds(contentDir);
        CheckBooksAndForum();
        CheckInvestigation();
        CheckSounds(contentDir);
    }

private:
    void Error(const std::string& message) { m_errors.push_back(message); }

    // A script table that must exist, or a line that must exist in one.
    bool NeedChat(const std::string& where, const std::string& field, const std::string& table) {
        // True tells the caller that lookups inside the table make sense. On false the message is
        // already out, and CheckEvents and CheckInvestigation skip the table's lines, so that one
        // missing table is not reported again for each line.
        if (m_chats.count(table)) return true;
        Error(where + ": field " + field + ": no ChatBase table '" + table + "'");
        return false;
    }
    void NeedLine(const std::string& where, const std::string& field, const std::string& table, int line) {
        // Uses find rather than [], which would enter the missing table into m_chats and let the
        // next lookup take it for a real one.
        auto it = m_chats.find(table);
        if (it == m_chats.end()) {
            Error(where + ": field " + field + ": no ChatBase table '" + table + "'");
            return;
        }
        if (!it->second.count(line))
            Error(where + ": field " + field + ": table '" + table + "' has no line " + std::to_string(line));
    }

    void CheckChats() {
        std::set<int> characters;
        for (const Characters& c : m_content.Fixed<Characters>())
            characters.insert(c.id());
        for (const auto& [name, lines] : m_content.All<ChatBase>()) {
            // The reference stays good through the loop, since std::map does not move its nodes.
            const std::set<int>& ids = m_chats[name];
            const std::string file = "ChatBase/" + name;
            for (size_t i = 0; i < lines.size(); ++i) {
                const ChatBase& line = lines[i];
                const std::string where = Rec(file, i, line.id());
                // -1 names no line and is exempt. Any other value, 0 included, must be an ID of
                // this same table, as the field carries no table name.
                if (line.nextid() != -1 && !ids.count(line.nextid()))
                    Error(where + ": field NextID: no line " + std::to_string(line.nextid()) + " in this table");
                for (int option : line.selectids())
                    if (!ids.count(option))
                        Error(where + ": field SelectIDs: no line " + std::to_string(option) + " in this table");
                // 0 is the player and a negative Talker is narration; any other speaker must be a character.
                if (line.talker() > 0 && !characters.count(line.talker()))
                    Error(where + ": field Talker: no character " + std::to_string(line.talker()));
                // This call judges the form of the instructions. The checks that read their
                // arguments through Instructions never see one that is not closed, so it is
                // reported here or not at all.
                CheckInstructions(where, line.content());
                CheckChecks(where, line.content(), ids);
                CheckOptions(where, line, lines);
                CheckPhoneStarts(where, line.content());
            }
        }
    }

    // A phone start (PhoneIn, PhonePopupIn: character, table, line) names a line that exists, and every
    // start of one character names the same table: a thread keeps the table of its first start, so a
    // start in another table would run the wrong lines.
    void CheckPhoneStarts(const std::string& where, const std::string& content) {
        for (const std::vector<std::string>& parts : Instructions(content)) {
            if (parts.size() < 3 || (parts[2] != "PhoneIn" && parts[2] != "PhonePopupIn")) continue;
            const std::string what = ": field Content: " + parts[2] + ": ";
            int character = 0;
            int line = 0;
            if (parts.size() != 6 || !WholeNumber(parts[3], character) || !WholeNumber(parts[5], line)) {
                Error(where + what + "takes a character, a table and a line");
                continue;
            }
            const std::string& table = parts[4];
            NeedLine(where, "Content: " + parts[2], table, line);
            // emplace leaves an existing entry alone, so first points at the character's first
            // start in the order checked. If character 5 starts with Intro and later with Shop,
            // the message names Shop here and Intro at the remembered record.
            const auto [first, fresh] = m_phoneTables.emplace(character, std::make_pair(table, where));
            if (!fresh && first->second.first != table)
                Error(where + what + "character " + parts[3] + "'s phone starts name table '" + table + "' here and '" +
                      first->second.first + "' at " + first->second.second);
        }
    }

    // The instructions of a content text, split into their comma-separated parts.
    static std::vector<std::vector<std::string>> Instructions(const std::string& content) {
        std::vector<std::vector<std::string>> out;
        // Percent signs pair up from the left, and the search goes on behind the closing one, so
        // the text between two instructions is not taken for a third. A last sign without a
        // partner ends the loop and its text is left out.
        for (size_t open = content.find('%'); open != std::string::npos;) {
            const size_t close = content.find('%', open + 1);
            if (close == std::string::npos) break;
            const std::string body = content.substr(open + 1, close - open - 1);
            std::vector<std::string> parts;
            // For the last part comma is npos, and npos minus from is more than what is left, so
            // substr stops at the end. "1,B,X" gives "1", "B" and "X"; an empty body gives one
            // empty part, which is why callers test the count before they read part 2.
            for (size_t from = 0;;) {
                const size_t comma = body.find(',', from);
                parts.push_back(body.substr(from, comma - from));
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            out.push_back(std::move(parts));
            open = content.find('%', close + 1);
        }
        return out;
    }

    // The whole text must be an optional sign and one to nine digits: "-12" and "+5" pass, while
    // "-", "5a" and an empty text fail. Nine digits reach at most 999999999, which fits a 32-bit
    // int, so std::stoi does not throw. On failure value keeps what it held.
    static bool WholeNumber(const std::string& text, int& value) {
        const std::string digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? text.substr(1) : text;
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        value = std::stoi(text);
        return true;
    }

    // Skill and sanity checks: the character exists, a skill check's attribute holds a whole number, and
    // every line the check can jump to is in the table.
    void CheckChecks(const std::string& where, const std::string& content, const std::set<int>& ids) {
        // One row per command word. An instruction has fields + 3 parts, and jump index f is found
        // at parts[3 + f]. SkillJudgeRandom takes 5 arguments and so has 8 parts; its jumps 2, 3
        // and 4 are parts 5, 6 and 7.
        struct Form {
            const char* word;
            size_t fields;             // after the word
            std::vector<size_t> jumps; // field indexes (after the word) of jump lines
            // When set, the argument after the character names one of that character's attributes.
            bool skill;
        };
        static const Form kForms[] = {
            {"SkillJudgeRandom", 5, {2, 3, 4}, true},
            {"SkillJudgeSuccess", 4, {3}, true},
            {"SkillJudgeFailed", 3, {2}, true},
            {"SkillJudgeBigFailed", 5, {3}, true},
            {"SanCheck", 6, {}, false},
        };
        for (const std::vector<std::string>& parts : Instructions(content)) {
            if (parts.size() < 3) continue;
            for (const Form& form : kForms) {
                if (parts[2] != form.word) continue;
                const std::string what = std::string(": field Content: ") + form.word + ": ";
                // The count has to be right before any argument is read, because the steps below
                // index up to parts[3 + field] without a test of their own. A wrong count gives
                // this one message and ends the work on the instruction.
                if (parts.size() != form.fields + 3) {
                    Error(where + what + "takes " + std::to_string(form.fields) + " arguments");
                    break;
                }
                int character = 0;
                int skill = 0;
                // The number test must come first, since character stays 0 when the text is not a
                // number. An unknown character ends the check, so its jump lines are looked at
                // only once the character is right.
                if (!WholeNumber(parts[3], character) || !m_characters.count(character)) {
                    Error(where + what + "no character " + parts[3]);
                    break;
                }
                if (form.skill) {
                    const auto table = m_attributes.find(character);
                    const auto row = WholeNumber(parts[4], skill) && table != m_attributes.end()
                                         ? table->second.find(skill)
                                         : std::map<int, std::string>::const_iterator{};
                    int value = 0;
                    if (table == m_attributes.end() || row == table->second.end())
                        Error(where + what + "character " + parts[3] + " has no attribute " + parts[4]);
                    else if (!WholeNumber(row->second, value))
                        Error(where + what + "attribute " + parts[4] + " of character " + parts[3] +
                              " is not a whole number ('" + row->second + "')");
                }
                // Jumps are looked at even when the attribute was refused, and each bad one gets
                // its own message. SanCheck has an empty list and passes through.
                for (size_t field : form.jumps) {
                    int line = 0;
                    if (!WholeNumber(parts[3 + field], line) || !ids.count(line))
                        Error(where + what + "no line " + parts[3 + field] + " in this table to jump to");
                }
                // The words in kForms differ from one another, so one match ends the search.
                break;
            }
        }
    }

    // Choice lines: an arrow choice (an option holding an arrow) has four options, one per direction; a
    // key option written with "$" has its three fields.
    void CheckOptions(const std::string& where, const ChatBase& line, const std::vector<ChatBase>& lines) {
        if (line.selectids_size() == 0) return;
        // Finds an option in the same table by walking it from the start; the first record with
        // the ID counts. Null means the line is not there, which CheckChats has already reported,
        // so the loop below passes over it.
        const auto text = [&](int id) -> const ChatBase* {
            for (const ChatBase& l : lines)
                if (l.id() == id) return &l;
            return nullptr;
        };
        bool arrows = false;
        for (int id : line.selectids()) {
            const ChatBase* option = text(id);
            if (!option) continue;
            const std::string& content = option->content();
            // An arrow takes several bytes in UTF-8, so it is searched for as a string, not as a
            // single char. One arrow in one option is enough to make the whole choice an arrow
            // choice.
            for (const char* arrow : {"←", "↑", "→", "↓"})
                if (content.find(arrow) != std::string::npos) arrows = true;
            // Two separators make three fields, as in "a$b$c". An option with no "$" is not
            // written in this form and passes; one separator, or three and more, is refused on a
            // KeySelect line.
            const size_t dollars = std::count(content.begin(), content.end(), '$');
            if (line.chattype() == "KeySelect" && dollars != 0 && dollars != 2)
                Error(where + ": field SelectIDs: key option " + std::to_string(id) +
                      " needs three '$'-separated fields (title$answer$third)");
        }
        // A KeySelect line may show arrows in any number of options, so the count of four holds
        // for the other chat types alone.
        if (arrows && line.chattype() != "KeySelect" && line.selectids_size() != 4)
            Error(where + ": field SelectIDs: an arrow choice has four options (up, right, down, left), not " +
                  std::to_string(line.selectids_size()));
    }

    // Instructions sit between percent signs: channel, letter, command word, arguments.
    // FIXME: the tables and characters named by each command's arguments are not checked.
    void CheckInstructions(const std::string& where, const std::string& content) {
        // Holds the place of a percent sign that waits for its partner, or npos when none does. It
        // is cleared before the body is judged, so a malformed instruction does not shift the
        // pairing of those after it. What is still open after the loop was never closed.
        size_t open = std::string::npos;
        for (size_t i = 0; i < content.size(); ++i) {
            if (content[i] != '%') continue;
            if (open == std::string::npos) {
                open = i;
                continue;
            }
            const std::string body = content.substr(open + 1, i - open - 1);
            open = std::string::npos;
            // In "-1,B,X" the channel is "-1" and the letter is the character behind the first
            // comma. Without a comma the whole body becomes the channel and the letter '\0', which
            // no range accepts, so the instruction is refused.
            const size_t comma = body.find(',');
            const std::string channel = body.substr(0, comma);
            // Channels may be negative: -1 runs during the parse, below -1 plays at once.
            const std::string digits = !channel.empty() && channel[0] == '-' ? channel.substr(1) : channel;
            const bool numeric = !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
            const char letter = comma != std::string::npos && comma + 1 < body.size() ? body[comma + 1] : '\0';
            const bool knownLetter =
                (letter >= 'A' && letter <= 'H') || (letter >= 'J' && letter <= 'S') || letter == 'Z';
            if (!numeric || !knownLetter) {
                Error(where + ": field Content: malformed instruction '%" + body + "%'");
                continue;
            }
            // Both calls take the raw body and return without a message when the command is not
            // one of theirs.
            CheckScriptedSave(where, body);
            CheckDayCommand(where, body);
        }
        if (open != std::string::npos) Error(where + ": field Content: an instruction is not closed by '%'");
    }

    // "SaveAuto2" writes a numbered slot without asking: it must not overwrite the automatic save (0),
    // a chapter start (91 … 96) or the all-clear save (98), which the game itself writes or ships.
    void CheckScriptedSave(const std::string& where, const std::string& body) {
        // The commas on both sides make this match a whole part, so a longer word that merely ends
        // in SaveAuto2 is not found.
        const std::string word = ",SaveAuto2,";
        const size_t at = body.find(word);
        if (at == std::string::npos) return;
        // For "1,B,SaveAuto2,95,x" at is 3 and word is 11 long, so the slot starts at 14; the next
        // comma is at 16, and 16 - 3 - 11 leaves a length of 2: "95". With no later comma the
        // length comes out far too large and substr stops at the end.
        const std::string slot = body.substr(at + word.size(), body.find(',', at + word.size()) - at - word.size());
        // Slots are compared as text, which is why the length test is needed: "910" also sorts
        // between "91" and "96".
        const bool reserved = slot == "0" || slot == "98" || (slot.size() == 2 && slot >= "91" && slot <= "96");
        if (reserved)
            Error(where + ": field Content: SaveAuto2 names slot " + slot +
                  ", which the automatic, chapter and all-clear saves use");
    }

    // The commands that move through the calendar: a day load takes -1, a fixed code 95 to 99 or a day
    // key; a registration names a script day whose key exists and a stage 1 to 4; a dial starts at a
    // stage 1 to 4.
    void CheckDayCommand(const std::string& where, const std::string& body) {
        // Splits the body as Instructions does, so the command word is part 2 and its first
        // argument part 3.
        std::vector<std::string> parts;
        for (size_t from = 0;;) {
            const size_t comma = body.find(',', from);
            parts.push_back(body.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (parts.size() < 3) return;
        const std::string& word = parts[2];
        // Fails for an argument that is not there, so the branches below need no size test of
        // their own. It takes a minus sign but, unlike WholeNumber, no plus sign.
        const auto number = [&](size_t index, int& value) {
            if (index >= parts.size()) return false;
            const std::string& text = parts[index];
            const std::string digits = !text.empty() && text[0] == '-' ? text.substr(1) : text;
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
                return false;
            value = std::stoi(text);
            return true;
        };
        const std::string what = ": field Content: '%" + body + "%': ";
        int a = 0, b = 0;
        if (word == "LoadDay" || word == "LoadCrushingDay") {
            if (!number(3, a)) {
                Error(where + what + "a day load takes a number");
            } else if (a != -1 && !(a >= 95 && a <= 99) && !m_days.count(a)) {
                Error(where + what + "a day load takes -1, 95 to 99 or a calendar day key; no day " +
                      std::to_string(a));
            }
        } else if (word == "CalendarEventRegister" || word == "CalendarEventCancel") {
            if (!number(3, a) || !number(4, b)) {
                Error(where + what + "a calendar command takes a day and a stage");
            } else {
                // Calendar keys run 3 ahead of script days: script day 4 needs key 7 in m_days.
                // Day and stage are tested apart, so one command can report both.
                if (!m_days.count(a + 3))
                    Error(where + what + "script day " + std::to_string(a) + " has no calendar day " +
                          std::to_string(a + 3));
                if (b < 1 || b > 4) Error(where + what + "stage " + std::to_string(b) + " is not 1 to 4");
            }
        } else if (word == "PlayTimeZoom") {
            // A dial gets one message at most, as the end is compared only once the start is known
            // to be a stage. Start 2 with end 2 passes; start 3 with end 2 does not.
            if (!number(3, a) || !number(4, b)) {
                Error(where + what + "a dial takes a start and an end stage");
            } else if (a < 1 || a > 4) {
                Error(where + what + "a dial starts at a stage 1 to 4, not " + std::to_string(a));
            } else if (b < a) {
                Error(where + what + "a dial ends at or after its start");
            }
        }
    }

    void CheckCalendars() {
        std::set<int> events;
        for (const CalendarsEvents& e : m_content.Fixed<CalendarsEvents>())
            events.insert(e.id());
        const auto forums = m_content.All<BBSList>();
        const std::vector<Calendars> days = m_content.Fixed<Calendars>();
        for (size_t i = 0; i < days.size(); ++i) {
            const Calendars& day = days[i];
            const std::string where = Rec("Calendars/Calendars", i, day.id());
            const auto& ids = day.calendareventids();
            // A list holding just 0 marks a day without events. A list with no entries is
            // something else and fails the test for five.
            const bool empty = ids.size() == 1 && ids[0] == 0;
            if (!empty && ids.size() != 5)
                Error(where + ": field CalendarEventIDs: a day lists five event IDs, or a single 0 when empty");
            for (int id : ids)
                if (id != 0 && !events.count(id))
                    Error(where + ": field CalendarEventIDs: no CalendarsEvents record " + std::to_string(id));
            // The calendar screen shows three days either side of today.
            std::string missing;
            // For day 10 the keys 7 to 13 are looked up and the absent ones gathered, so the day
            // gets one message, such as "7, 8", instead of one per neighbour. A day without events
            // skips the loop and may therefore stand at either end of the calendar.
            for (int key = day.id() - 3; !empty && key <= day.id() + 3; ++key)
                if (!m_days.count(key)) missing += (missing.empty() ? "" : ", ") + std::to_string(key);
            if (!missing.empty())
                Error(where + ": field ID: a day with events needs the days 3 either side; no day " + missing);
            if (!day.tvchatname().empty()) NeedLine(where, "TVChatNum", day.tvchatname(), day.tvchatnum());
            if (!day.tvdialogname().empty() && day.tvdialognum() == 1)
                Error(where + ": field TVDialogNum: line 1 means no programme, so '" + day.tvdialogname() +
                      "' would never play; start the programme at a later line");
            else if (!day.tvdialogname().empty())
                NeedLine(where, "TVDialogNum", day.tvdialogname(), day.tvdialognum());
            if (!day.bbsdataname().empty() && !forums.count(day.bbsdataname()))
                Error(where + ": field BBSDataName: no BBSList table '" + day.bbsdataname() + "'");
        }
    }

    void CheckEvents() {
        const std::vector<CalendarsEvents> events = m_content.Fixed<CalendarsEvents>();
        for (size_t i = 0; i < events.size(); ++i) {
            const CalendarsEvents& e = events[i];
            const std::string where = Rec("CalendarsEvents/CalendarsEvents", i, e.id());
            if (!e.prechatname().empty()) NeedLine(where, "PreChatNum", e.prechatname(), e.prechatnum());
            // Start lines are looked up only when the table is there, so a wrong name gives one
            // message, not one per start. A 0 among the starts names no line and is passed over.
            if (!e.chatname().empty() && NeedChat(where, "ChatName", e.chatname())) {
                for (int start : e.chatstartnum())
                    if (start != 0) NeedLine(where, "ChatStartNum", e.chatname(), start);
            }
            if (!e.thinkselfchat().empty())
                for (int line : e.thinkselfnum())
                    NeedLine(where, "ThinkSelfNum", e.thinkselfchat(), line);
        }
    }

    void CheckCharacters() {
        const auto expressions = m_content.All<CharactersExpression>();
        const auto attributes = m_content.All<CharacterAttribute>();
        const std::vector<Characters> characters = m_content.Fixed<Characters>();
        for (size_t i = 0; i < characters.size(); ++i) {
            const Characters& c = characters[i];
            const std::string where = Rec("Characters/Characters", i, c.id());
            if (!c.expressiondataname().empty() && !expressions.count(c.expressiondataname()))
                Error(where + ": field ExpressionDataName: no CharactersExpression table '" + c.expressiondataname() +
                      "'");
            // The prefix must be the one the constructor uses, or a table could pass here and
            // still leave the character without attributes in CheckChecks.
            if (!c.attridataname().empty() && !attributes.count("CharacterAttri_" + c.attridataname()))
                Error(where + ": field AttriDataName: no CharacterAttribute table 'CharacterAttri_" +
                      c.attridataname() + "'");
        }
        // Turns the link round, because the loop below starts from the table and needs its
        // character. When two characters name one table, the later record is kept as its owner.
        std::map<std::string, int> owners; // expression table -> character id
        for (const Characters& c : characters)
            owners[c.expressiondataname()] = c.id();
        // A saved picture name is read back as its expression, so each name must be "character-expression".
        for (const auto& [name, rows] : expressions) {
            const auto owner = owners.find(name);
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string where = Rec("CharactersExpression/" + name, i, rows[i].id());
                const std::optional<ExpressionId> id = ParseExpressionId(rows[i].spritename());
                // A table that no character names has nobody to compare with, so its picture names
                // are not judged.
                if (owner == owners.end()) continue;
                const std::string expected = std::to_string(owner->second) + "-" + std::to_string(rows[i].id());
                // Both halves must agree: the row with ID 2 in the table of character 3 has to be
                // named "3-2". A name that does not parse leaves id empty, and the first test
                // catches that before id is dereferenced.
                if (!id || id->character != owner->second || id->expression != rows[i].id())
                    Error(where + ": field SpriteName: '" + rows[i].spritename() + "' does not read back as its own " +
                          "expression; name it '" + expected + "'");
            }
        }
    }

    void CheckBackgrounds(const std::string& contentDir) {
        const std::vector<TEXBackGround> backgrounds = m_content.Fixed<TEXBackGround>();
        for (size_t i = 0; i < backgrounds.size(); ++i) {
            const TEXBackGround& bg = backgrounds[i];
            const std::string where = Rec("TEXBackGround/TEXBackGround", i, bg.id());
            // The name becomes part of a path, so it has to pass SafeName before the file is
            // looked for; a refused name is reported without touching the disk.
            if (!engine::Paths::SafeName(bg.texname()))
                Error(where + ": field TEXName: '" + bg.texname() + "' is not a plain name");
            else if (!std::filesystem::exists(contentDir + "/Prefabs/ChatBackGround/" + bg.texname() + ".json"))
                Error(where + ": field TEXName: no template Prefabs/ChatBackGround/" + bg.texname() + ".json");
        }
    }

    void CheckBooksAndForum() {
        const std::vector<BookList> books = m_content.Fixed<BookList>();
        for (size_t i = 0; i < books.size(); ++i)
            NeedChat(Rec("BookList/BookList", i, books[i].id()), "BookName", books[i].bookname());
        const auto posts = m_content.All<BBSFormData>();
        for (const auto& [name, threads] : m_content.All<BBSList>()) {
            for (size_t i = 0; i < threads.size(); ++i) {
                const BBSList& t = threads[i];
                const std::string where = Rec("BBSList/" + name, i, t.id());
                if (!t.chatdataname().empty()) NeedChat(where, "ChatDataName", t.chatdataname());
                // A thread may go without a chat table but not without a post table, so this name
                // is looked up even when it is empty.
                if (!posts.count(t.bbsdataname()))
                    Error(where + ": field BBSDataName: no BBSFormData table '" + t.bbsdataname() + "'");
            }
        }
        for (const auto& [name, list] : posts) {
            // Links between posts stay inside their table, so the set starts afresh for each one.
            // It is filled before any link is tested, which lets a post point forward to a later
            // one.
            std::set<int> ids;
            for (const BBSFormData& p : list)
                ids.insert(p.id());
            for (size_t i = 0; i < list.size(); ++i) {
                const std::string where = Rec("BBSFormData/" + name, i, list[i].id());
                auto need = [&](const char* field, int id) {
                    if (!ids.count(id)) Error(where + ": field " + field + ": no post " + std::to_string(id));
                };
                // -1 stands for no next post. The two lists below have no such mark: each entry in
                // them must be a post of this table.
                if (list[i].nextid() != -1) need("NextID", list[i].nextid());
                for (int id : list[i].selectids())
                    need("SelectIDs", id);
                for (int id : list[i].nextstagechatids())
                    need("NextStageChatIDS", id);
            }
        }
    }

    void CheckInvestigation() {
        std::set<int> clues;
        for (const NoteClue& c : m_content.Fixed<NoteClue>())
            clues.insert(c.id());
        const std::vector<NoteQuestion> questions = m_content.Fixed<NoteQuestion>();
        for (size_t i = 0; i < questions.size(); ++i)
            for (int clue : questions[i].clues())
                if (!clues.count(clue))
                    Error(Rec("NoteQuestion/NoteQuestion", i, questions[i].id()) + ": field Clues: no clue " +
                          std::to_string(clue));
        const std::vector<ChatObserveID> observations = m_content.Fixed<ChatObserveID>();
        std::set<int> observationIds;
        for (size_t i = 0; i < observations.size(); ++i) {
            const ChatObserveID& o = observations[i];
            // Entered before the title is tested, so an observation with a missing table is
            // reported here once and not again for each script command that names it.
            observationIds.insert(o.id());
            const std::string where = Rec("ChatObserveID/ChatObserveID", i, o.id());
            if (!NeedChat(where, "Title", o.title())) continue;
            for (int line : o.observechoiseids())
                NeedLine(where, "ObserveChoiseIDs", o.title(), line);
            for (int line : o.observeoverids())
                NeedLine(where, "ObserveOverIDs", o.title(), line);
            // 0 stands for "no character": a place is observed.
            if (o.characterid() != 0 && !m_characters.count(o.characterid()))
                Error(where + ": field CharacterID: no character " + std::to_string(o.characterid()));
            // Fewer than four pass, none included.
            if (o.observechoiseids_size() > 4)
                Error(where + ": field ObserveChoiseIDs: the observation screen has four rows, not " +
                      std::to_string(o.observechoiseids_size()));
        }
        // The script's observation commands name an observation that exists.
        for (const auto& [name, lines] : m_content.All<ChatBase>())
            for (size_t i = 0; i < lines.size(); ++i)
                for (const std::vector<std::string>& parts : Instructions(lines[i].content())) {
                    if (parts.size() < 3 || (parts[2] != "ObserveOpen" && parts[2] != "ObserveOver")) continue;
                    int id = 0;
                    // The size is tested before part 3 is read, here and again in the message,
                    // where a command without an argument shows an empty name. Parts after the ID
                    // are not looked at.
                    if (parts.size() < 4 || !WholeNumber(parts[3], id) || !observationIds.count(id))
                        Error(Rec("ChatBase/" + name, i, lines[i].id()) + ": field Content: " + parts[2] +
                              " names no ChatObserveID record ('" + (parts.size() < 4 ? "" : parts[3]) + "')");
                }
        const std::vector<RelationshipCGEvents> nodes = m_content.Fixed<RelationshipCGEvents>();
        // Unlike the optional chat names of days and events, ContentName is looked up even when it
        // is empty, so each record has to lead to a line.
        for (size_t i = 0; i < nodes.size(); ++i)
            NeedLine(Rec("RelationshipCGEvents/RelationshipCGEvents", i, nodes[i].id()), "StartNum",
                     nodes[i].contentname(), nodes[i].startnum());
    }

    template <typename T>
    void CheckSoundTable(const std::map<std::string, DataTool::Cue>& cues, const std::string& sheet) {
        const std::vector<T> sounds = m_content.template Fixed<T>();
        for (size_t i = 0; i < sounds.size(); ++i)
            if (!cues.count(sounds[i].soundname()))
                Error(Rec(std::string(T::descriptor()->name()) + "/" + T::descriptor()->name(), i, sounds[i].id()) +
                      ": field SoundName: no cue '" + sounds[i].soundname() + "' in Sound/" + sheet + ".json");
    }

    void CheckSounds(const std::string& contentDir) {
        std::map<std::string, DataTool::Cue> bgm, sfx;
        // ReadCueSheet is given m_errors itself, so whatever it adds lands in the same list and
        // counts as a failure in CheckContent. A sheet that yields no cues makes each sound record
        // of its table fail below.
        DataTool::ReadCueSheet(contentDir + "/Sound/BGM.json", bgm, m_errors);
        DataTool::ReadCueSheet(contentDir + "/Sound/SFX.json", sfx, m_errors);
        CheckSoundTable<SoundBGM>(bgm, "BGM");
        CheckSoundTable<SoundSFX>(sfx, "SFX");
    }

    const DataTool::Content& m_content;
    std::vector<std::string>& m_errors;
    ChatIndex m_chats;
    // Calendar keys, not script days; CheckDayCommand adds 3 to a script day before it looks here.
    std::set<int> m_days;
    std::set<int> m_characters;
    std::map<int, std::pair<std::string, std::string>> m_phoneTables; // character -> first start's table, where
    // Values stay as text, because only an attribute that a skill check names has to be a whole
    // number.
    std::map<int, std::map<int, std::string>> m_attributes;           // character -> attribute -> starting value
};

} // namespace

// The list may already hold messages from earlier checks, so success means that it did not grow
// during this call. The Checker lives for one statement, and only its messages remain.
bool DataTool::CheckContent(const std::string& contentDir, const Content& content, std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    Checker(content, errors).Run(contentDir);
    return errors.size() == errorsBefore;
}

} // namespace game
