// A .NET peer for the save-file interop tests. It declares the save records the way the game's
// .NET build does (same type names, nesting, member order; built as the assembly
// "Assembly-CSharp") and lets the real BinaryFormatter write and read them.
//   mono Assembly-CSharp.exe write JSON OUT [JSON OUT ...]   JSON records -> BinaryFormatter file
//   mono Assembly-CSharp.exe dump FILE JSON [FILE JSON ...]  BinaryFormatter file -> JSON records
// The JSON is the shape save-tool prints. Exit status 1 with a message on stderr on failure.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class SaveDataList {
    public List<SaveData> DataList;
}

[Serializable]
public class SaveData {
    public string SaveTime;
    public string StoryState;
    public StageManager.State StageStage;
    public GameManager.GameState GameState;
    public DialogView.DialogState DialogState;
    public string AudioState;
}

public class StageManager {
    [Serializable]
    public class State {
        public string[] StageShowImagesActive;
        public StageCharacter.State[] StageCharacters;
        public bool isSepia;
        public bool hasBlackOverlay;
        public bool hasWhiteOverlay;
    }
}

public class StageCharacter {
    [Serializable]
    public class State {
        public string Name;
        public string Expression;
        public float FaceDirection;
        public float xPosition;
        public bool Exited;
        public bool IsTalking;
    }
}

public class GameManager {
    [Serializable]
    public class GameState {
        public string playerName;
        public string environment;
        public ScreenShakeData screenShakeData;
        public bool inConversation;
    }

    [Serializable]
    public struct ScreenShakeData {
        public float shakeDecay;
        public float shakeIntensity;
    }
}

public class DialogView {
    [Serializable]
    public class DialogState {
        public bool awaitingTooManyChoices;
        public bool awaitingArcadeChoices;
        public bool awaitingWhoDunnitChoices;
        public bool awaitingLibraryChoices;
        public bool isShowingBespokeChoices;
        public string currentSpeaker;
        public string currentDialog;
    }
}

// A minimal JSON reader: objects become dictionaries, arrays lists, numbers their source text.
class JsonNumber {
    public string Text;
}

class JsonParser {
    readonly string s;
    int i;

    JsonParser(string text) { s = text; }

    public static object Parse(string text) {
        var p = new JsonParser(text);
        object v = p.Value();
        p.Space();
        if (p.i != p.s.Length) throw p.Error("text after the value");
        return v;
    }

    Exception Error(string what) { return new FormatException("JSON at " + i + ": " + what); }

    void Space() {
        while (i < s.Length && char.IsWhiteSpace(s[i])) i++;
    }

    object Value() {
        Space();
        if (i >= s.Length) throw Error("unexpected end");
        char c = s[i];
        if (c == '{') {
            i++;
            var d = new Dictionary<string, object>();
            Space();
            if (s[i] == '}') { i++; return d; }
            while (true) {
                Space();
                string key = Str();
                Space();
                if (s[i++] != ':') throw Error("expected ':'");
                d[key] = Value();
                Space();
                char e = s[i++];
                if (e == '}') return d;
                if (e != ',') throw Error("expected ',' or '}'");
            }
        }
        if (c == '[') {
            i++;
            var l = new List<object>();
            Space();
            if (s[i] == ']') { i++; return l; }
            while (true) {
                l.Add(Value());
                Space();
                char e = s[i++];
                if (e == ']') return l;
                if (e != ',') throw Error("expected ',' or ']'");
            }
        }
        if (c == '"') return Str();
        if (Word("null")) return null;
        if (Word("true")) return true;
        if (Word("false")) return false;
        int start = i;
        while (i < s.Length && "+-0123456789.eE".IndexOf(s[i]) >= 0) i++;
        if (start == i) throw Error("unexpected character");
        return new JsonNumber { Text = s.Substring(start, i - start) };
    }

    bool Word(string w) {
        if (string.CompareOrdinal(s, i, w, 0, w.Length) != 0) return false;
        i += w.Length;
        return true;
    }

    string Str() {
        if (s[i++] != '"') throw Error("expected a string");
        var b = new StringBuilder();
        while (true) {
            char c = s[i++];
            if (c == '"') break;
            if (c != '\\') { b.Append(c); continue; }
            char e = s[i++];
            switch (e) {
                case 'n': b.Append('\n'); break;
                case 't': b.Append('\t'); break;
                case 'r': b.Append('\r'); break;
                case 'b': b.Append('\b'); break;
                case 'f': b.Append('\f'); break;
                case 'u':
                    b.Append((char)int.Parse(s.Substring(i, 4), NumberStyles.HexNumber));
                    i += 4;
                    break;
                default: b.Append(e); break;
            }
        }
        // Fresh instances, except the empty string, which is one shared instance in .NET.
        return b.Length == 0 ? string.Empty : b.ToString();
    }
}

static class Records {
    static Dictionary<string, object> Obj(object v) { return (Dictionary<string, object>)v; }

    static float Float(object v) {
        var n = v as JsonNumber;
        if (n != null) {
            float f = (float)double.Parse(n.Text, CultureInfo.InvariantCulture);
            // This runtime's parser drops the sign of "-0".
            return f == 0 && n.Text.StartsWith("-") ? -f : f;
        }
        switch ((string)v) {
            case "NaN": return float.NaN;
            case "Infinity": return float.PositiveInfinity;
            case "-Infinity": return float.NegativeInfinity;
        }
        throw new FormatException("not a float: " + v);
    }

    public static SaveDataList FromJson(object json) {
        var root = Obj(json);
        var list = new SaveDataList();
        var slots = (List<object>)root["DataList"];
        if (slots == null) return list;
        list.DataList = new List<SaveData>();
        foreach (var slot in slots) list.DataList.Add(slot == null ? null : Slot(Obj(slot)));
        return list;
    }

    static SaveData Slot(Dictionary<string, object> o) {
        var d = new SaveData();
        d.SaveTime = (string)o["SaveTime"];
        d.StoryState = (string)o["StoryState"];
        if (o["StageStage"] != null) d.StageStage = Stage(Obj(o["StageStage"]));
        if (o["GameState"] != null) {
            var g = Obj(o["GameState"]);
            var shake = Obj(g["screenShakeData"]);
            d.GameState = new GameManager.GameState {
                playerName = (string)g["playerName"],
                environment = (string)g["environment"],
                screenShakeData = new GameManager.ScreenShakeData {
                    shakeDecay = Float(shake["shakeDecay"]),
                    shakeIntensity = Float(shake["shakeIntensity"]),
                },
                inConversation = (bool)g["inConversation"],
            };
        }
        if (o["DialogState"] != null) {
            var v = Obj(o["DialogState"]);
            d.DialogState = new DialogView.DialogState {
                awaitingTooManyChoices = (bool)v["awaitingTooManyChoices"],
                awaitingArcadeChoices = (bool)v["awaitingArcadeChoices"],
                awaitingWhoDunnitChoices = (bool)v["awaitingWhoDunnitChoices"],
                awaitingLibraryChoices = (bool)v["awaitingLibraryChoices"],
                isShowingBespokeChoices = (bool)v["isShowingBespokeChoices"],
                currentSpeaker = (string)v["currentSpeaker"],
                currentDialog = (string)v["currentDialog"],
            };
        }
        d.AudioState = (string)o["AudioState"];
        return d;
    }

    static StageManager.State Stage(Dictionary<string, object> o) {
        var s = new StageManager.State();
        var images = (List<object>)o["StageShowImagesActive"];
        if (images != null) {
            s.StageShowImagesActive = new string[images.Count];
            for (int k = 0; k < images.Count; k++) s.StageShowImagesActive[k] = (string)images[k];
        }
        var chars = (List<object>)o["StageCharacters"];
        if (chars != null) {
            s.StageCharacters = new StageCharacter.State[chars.Count];
            for (int k = 0; k < chars.Count; k++) {
                if (chars[k] == null) continue;
                var c = Obj(chars[k]);
                s.StageCharacters[k] = new StageCharacter.State {
                    Name = (string)c["Name"],
                    Expression = (string)c["Expression"],
                    FaceDirection = Float(c["FaceDirection"]),
                    xPosition = Float(c["xPosition"]),
                    Exited = (bool)c["Exited"],
                    IsTalking = (bool)c["IsTalking"],
                };
            }
        }
        s.isSepia = (bool)o["isSepia"];
        s.hasBlackOverlay = (bool)o["hasBlackOverlay"];
        s.hasWhiteOverlay = (bool)o["hasWhiteOverlay"];
        return s;
    }
}

// Writes records as JSON in the shape save-tool prints (compact).
class JsonOut {
    readonly StringBuilder b = new StringBuilder();

    public override string ToString() { return b.ToString(); }

    void Str(string s) {
        if (s == null) { b.Append("null"); return; }
        b.Append('"');
        foreach (char c in s) {
            if (c == '"') b.Append("\\\"");
            else if (c == '\\') b.Append("\\\\");
            else if (c < 0x20) b.Append("\\u").Append(((int)c).ToString("x4"));
            else b.Append(c);
        }
        b.Append('"');
    }

    void Float(float f) {
        if (float.IsNaN(f)) b.Append("\"NaN\"");
        else if (float.IsPositiveInfinity(f)) b.Append("\"Infinity\"");
        else if (float.IsNegativeInfinity(f)) b.Append("\"-Infinity\"");
        else if (f == 0 && BitConverter.DoubleToInt64Bits(f) < 0) b.Append("-0");
        else b.Append(f.ToString("G9", CultureInfo.InvariantCulture));
    }

    void Bool(bool v) { b.Append(v ? "true" : "false"); }

    void Key(string k, bool first) {
        if (!first) b.Append(',');
        Str(k);
        b.Append(':');
    }

    public void List(SaveDataList list) {
        b.Append('{');
        Key("DataList", true);
        if (list.DataList == null) {
            b.Append("null");
        } else {
            b.Append('[');
            for (int k = 0; k < list.DataList.Count; k++) {
                if (k > 0) b.Append(',');
                Slot(list.DataList[k]);
            }
            b.Append(']');
        }
        b.Append('}');
    }

    void Slot(SaveData d) {
        if (d == null) { b.Append("null"); return; }
        b.Append('{');
        Key("SaveTime", true); Str(d.SaveTime);
        Key("StoryState", false); Str(d.StoryState);
        Key("StageStage", false); Stage(d.StageStage);
        Key("GameState", false);
        if (d.GameState == null) {
            b.Append("null");
        } else {
            var g = d.GameState;
            b.Append('{');
            Key("playerName", true); Str(g.playerName);
            Key("environment", false); Str(g.environment);
            Key("screenShakeData", false);
            b.Append('{');
            Key("shakeDecay", true); Float(g.screenShakeData.shakeDecay);
            Key("shakeIntensity", false); Float(g.screenShakeData.shakeIntensity);
            b.Append('}');
            Key("inConversation", false); Bool(g.inConversation);
            b.Append('}');
        }
        Key("DialogState", false);
        if (d.DialogState == null) {
            b.Append("null");
        } else {
            var v = d.DialogState;
            b.Append('{');
            Key("awaitingTooManyChoices", true); Bool(v.awaitingTooManyChoices);
            Key("awaitingArcadeChoices", false); Bool(v.awaitingArcadeChoices);
            Key("awaitingWhoDunnitChoices", false); Bool(v.awaitingWhoDunnitChoices);
            Key("awaitingLibraryChoices", false); Bool(v.awaitingLibraryChoices);
            Key("isShowingBespokeChoices", false); Bool(v.isShowingBespokeChoices);
            Key("currentSpeaker", false); Str(v.currentSpeaker);
            Key("currentDialog", false); Str(v.currentDialog);
            b.Append('}');
        }
        Key("AudioState", false); Str(d.AudioState);
        b.Append('}');
    }

    void Stage(StageManager.State s) {
        if (s == null) { b.Append("null"); return; }
        b.Append('{');
        Key("StageShowImagesActive", true);
        if (s.StageShowImagesActive == null) {
            b.Append("null");
        } else {
            b.Append('[');
            for (int k = 0; k < s.StageShowImagesActive.Length; k++) {
                if (k > 0) b.Append(',');
                Str(s.StageShowImagesActive[k]);
            }
            b.Append(']');
        }
        Key("StageCharacters", false);
        if (s.StageCharacters == null) {
            b.Append("null");
        } else {
            b.Append('[');
            for (int k = 0; k < s.StageCharacters.Length; k++) {
                if (k > 0) b.Append(',');
                var c = s.StageCharacters[k];
                if (c == null) { b.Append("null"); continue; }
                b.Append('{');
                Key("Name", true); Str(c.Name);
                Key("Expression", false); Str(c.Expression);
                Key("FaceDirection", false); Float(c.FaceDirection);
                Key("xPosition", false); Float(c.xPosition);
                Key("Exited", false); Bool(c.Exited);
                Key("IsTalking", false); Bool(c.IsTalking);
                b.Append('}');
            }
            b.Append(']');
        }
        Key("isSepia", false); Bool(s.isSepia);
        Key("hasBlackOverlay", false); Bool(s.hasBlackOverlay);
        Key("hasWhiteOverlay", false); Bool(s.hasWhiteOverlay);
        b.Append('}');
    }
}

static class SavePeer {
    static readonly UTF8Encoding Utf8 = new UTF8Encoding(false, true);

    static int Main(string[] args) {
        if (args.Length < 3 || args.Length % 2 != 1 || (args[0] != "write" && args[0] != "dump")) {
            Console.Error.WriteLine("usage: write JSON OUT [JSON OUT ...] | dump FILE JSON [FILE JSON ...]");
            return 2;
        }
        for (int k = 1; k < args.Length; k += 2) {
            try {
                if (args[0] == "write") Write(args[k], args[k + 1]);
                else Dump(args[k], args[k + 1]);
            } catch (Exception e) {
                Console.Error.WriteLine(args[k] + ": " + e.GetType().Name + ": " + e.Message);
                return 1;
            }
        }
        return 0;
    }

    static void Write(string jsonPath, string outPath) {
        var list = Records.FromJson(JsonParser.Parse(File.ReadAllText(jsonPath, Utf8)));
        using (var stream = File.Create(outPath)) new BinaryFormatter().Serialize(stream, list);
    }

    static void Dump(string filePath, string jsonPath) {
        object root;
        using (var stream = File.OpenRead(filePath)) root = new BinaryFormatter().Deserialize(stream);
        var list = root as SaveDataList;
        if (list == null) throw new InvalidDataException("root is " + (root == null ? "null" : root.GetType().FullName));
        var json = new JsonOut();
        json.List(list);
        File.WriteAllText(jsonPath, json.ToString(), Utf8);
    }
}
