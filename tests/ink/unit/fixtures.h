// Small compiled stories shared by the ink unit tests.
#pragma once

#include <memory>
#include <string>

#include "ink/story.h"

namespace ink_test {

// A story whose top-level flow is `content` (JSON array elements, without the terminator),
// with optional named knots (JSON object members) and list definitions.
inline std::string StoryJson(const std::string& content, const std::string& knots = "",
                             const std::string& globals = "", const std::string& listDefs = "{}") {
    std::string named = knots;
    if (!globals.empty()) {
        if (!named.empty()) named += ",";
        named += "\"global decl\":[\"ev\"," + globals + ",\"/ev\",\"end\",null]";
    }
    return "{\"inkVersion\":21,\"root\":[[" + content +
           ",[\"done\",{\"#n\":\"g-0\"}],null],\"done\",{" + named + "}],\"listDefs\":" + listDefs +
           "}";
}

inline std::unique_ptr<ink::Story> Load(const std::string& json) {
    ink::LoadError err;
    auto s = ink::Story::FromJson(json, &err);
    if (!s) throw std::runtime_error(err.message);
    s->SetSeed(1);
    return s;
}

// Compiled by the inkjs compiler from:
//   # author: test
//   EXTERNAL ext_add(a, b)
//   LIST Items = (key), lamp, rope
//   VAR gold = 5
//   VAR name = "Ada"
//   VAR ratio = 0.5
//   -> hub
//   === hub ===
//   # hub tag
//   Gold {gold}. {ext_add(1, 2)}
//   ~ gold = gold + 1
//   <- side
//   * [Buy] -> buy
//   * [Leave] -> END
//   === side ===
//   + [Side] Side taken. -> DONE
//   === buy ===
//   ~ Items += lamp
//   Bought. {Items}
//   -> hub
//   === function double(x) ===
//   Doubling {x}.
//   ~ return x * 2
//   === function noret() ===
//   Just text.
//   === function ext_add(a, b) ===
//   ~ return a + b
//   === function recurse(n) ===
//   { n <= 0:
//     ~ return 0
//   }
//   ~ return 1 + recurse(n - 1)
//   === loop ===
//   -> loop
inline const char* kApiStory =
    R"ink({"inkVersion":21,"root":[["#","^author: test","/#",{"->":"hub"},["done",{"#n":"g-0"}],null],"done",{"hub":[["#","^hub tag","/#","^Gold ","ev",{"VAR?":"gold"},"out","/ev","^. ","ev",1,2,{"x()":"ext_add","exArgs":2},"out","/ev","\n","ev",{"VAR?":"gold"},1,"+","/ev",{"VAR=":"gold","re":true},"thread",{"->":"side"},"ev","str","^Buy","/str","/ev",{"*":".^.c-0","flg":20},"ev","str","^Leave","/str","/ev",{"*":".^.c-1","flg":20},{"c-0":["^ ",{"->":"buy"},"\n",{"#f":5}],"c-1":["^ ","end","\n",{"#f":5}]}],null],"side":[["ev","str","^Side","/str","/ev",{"*":".^.c-0","flg":4},{"c-0":["^ Side taken. ","done","\n",null]}],null],"buy":["ev",{"VAR?":"Items"},{"VAR?":"lamp"},"+",{"VAR=":"Items","re":true},"/ev","^Bought. ","ev",{"VAR?":"Items"},"out","/ev","\n",{"->":"hub"},null],"double":[{"temp=":"x"},"^Doubling ","ev",{"VAR?":"x"},"out","/ev","^.","\n","ev",{"VAR?":"x"},2,"*","/ev","~ret",null],"noret":["^Just text.","\n",null],"ext_add":[{"temp=":"b"},{"temp=":"a"},"ev",{"VAR?":"a"},{"VAR?":"b"},"+","/ev","~ret",null],"recurse":[{"temp=":"n"},"ev",{"VAR?":"n"},0,"<=","/ev",[{"->":".^.b","c":true},{"b":["\n","ev",0,"/ev","~ret",{"->":".^.^.^.7"},null]}],"nop","\n","ev",1,{"VAR?":"n"},1,"-",{"f()":".^"},"+","/ev","~ret","\n",null],"loop":[{"->":".^"},null],"global decl":["ev",{"list":{"Items.key":1}},{"VAR=":"Items"},5,{"VAR=":"gold"},"str","^Ada","/str",{"VAR=":"name"},0.5,{"VAR=":"ratio"},"/ev","end",null]}],"listDefs":{"Items":{"key":1,"lamp":2,"rope":3}}})ink";

// The example story of the saved-state notes (seed 7), and the state inkjs writes for it at
// the second choice stop after taking "Wait" once.
//   LIST Clues = (letter), knife
//   VAR trust = 1
//   VAR seen = -> lobby
//   -> lobby
//   == lobby ==
//   ~ temp mood = "calm"
//   Lobby, trust {trust}. {~Quiet.|Busy.}
//   <- bellboy
//   * [Wait] -> lobby_wait
//   == lobby_wait ==
//   ~ trust = trust + 1
//   ~ Clues += knife
//   Waited {lobby_wait}.
//   -> lobby
//   == bellboy ==
//   * [Ask the bellboy]
//     -> DONE
inline const char* kLobbyStory =
    R"ink({"inkVersion":21,"root":[[{"->":"lobby"},["done",{"#n":"g-0"}],null],"done",{"lobby":[["ev","str","^calm","/str","/ev",{"temp=":"mood"},"^Lobby, trust ","ev",{"VAR?":"trust"},"out","/ev","^. ",["ev","visit",2,"seq","/ev","ev","du",0,"==","/ev",{"->":".^.s0","c":true},"ev","du",1,"==","/ev",{"->":".^.s1","c":true},"nop",{"s0":["pop","^Quiet.",{"->":".^.^.17"},null],"s1":["pop","^Busy.",{"->":".^.^.17"},null],"#f":5}],"\n","thread",{"->":"bellboy"},"ev","str","^Wait","/str","/ev",{"*":".^.c-0","flg":20},{"c-0":["^ ",{"->":"lobby_wait"},"\n",{"#f":5}]}],{"#f":3}],"lobby_wait":["ev",{"VAR?":"trust"},1,"+","/ev",{"VAR=":"trust","re":true},"ev",{"VAR?":"Clues"},{"VAR?":"knife"},"+",{"VAR=":"Clues","re":true},"/ev","^Waited ","ev",{"CNT?":".^"},"out","/ev","^.","\n",{"->":"lobby"},{"#f":1}],"bellboy":[["ev","str","^Ask the bellboy","/str","/ev",{"*":".^.c-0","flg":20},{"c-0":["\n","done",{"#f":5}]}],null],"global decl":["ev",{"list":{"Clues.letter":1}},{"VAR=":"Clues"},1,{"VAR=":"trust"},{"^->":"lobby"},{"VAR=":"seen"},"/ev","end",null]}],"listDefs":{"Clues":{"letter":1,"knife":2}}})ink";
inline const char* kLobbyStateFromInkjs =
    R"ink({"flows":{"DEFAULT_FLOW":{"callstack":{"threads":[{"callstack":[{"exp":false,"type":0,"temp":{"mood":"^calm"}}],"threadIndex":3,"previousContentObject":"lobby.0.21"}],"threadCounter":5},"outputStream":["^Lobby, trust ","^2","^. ","^Busy.","\n"],"choiceThreads":{"5":{"callstack":[{"cPath":"bellboy.0","idx":5,"exp":false,"type":0,"temp":{"mood":"^calm"}}],"threadIndex":5,"previousContentObject":"bellboy.0.4"}},"currentChoices":[{"text":"Ask the bellboy","index":0,"originalChoicePath":"bellboy.0.5","originalThreadIndex":5,"targetPath":"bellboy.0.c-0","isInvisibleDefault":false}]}},"currentFlowName":"DEFAULT_FLOW","variablesState":{"Clues":{"list":{"Clues.letter":1,"Clues.knife":2}},"trust":2},"evalStack":[],"visitCounts":{"lobby":2,"lobby.0.12":2,"lobby.0.c-0":1,"lobby_wait":1},"turnIndices":{"lobby":0},"turnIdx":0,"storySeed":7,"previousRandom":0,"inkSaveVersion":10,"inkFormatVersion":21})ink";

}  // namespace ink_test
