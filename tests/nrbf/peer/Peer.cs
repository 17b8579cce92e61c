// A .NET peer for the codec's tests: "write FILE" serializes a graph that uses every array kind,
// boxed values, a struct, a cycle and lists with BinaryFormatter; "read FILE" deserializes such a
// graph and prints its values, one per line.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public struct Pt { public int x; public int y; }
[Serializable] public class Node { public string name; public Node next; }
[Serializable] public class Sink {
    public int[,] rect; public int[][] jagged; public object[] objs; public List<string> strs;
    public List<int> ints; public string[] manyNulls; public DateTime when; public TimeSpan span;
    public decimal money; public char ch; public double dbl; public long lng; public bool[] ba;
    public byte[] by; public char[] ca; public double[] dba; public short[] sa; public long[] la;
    public sbyte[] sba; public float[] fa; public ushort[] usa; public uint[] uia; public ulong[] ula;
    public Node cycle; public Pt[] pts; public Array offset; public string[,,] cube;
    public object boxed; public Pt pt; public Node[][] jaggedNodes;
}

public static class Peer {
    public static void Main(string[] args) {
        if (args[0] == "read") {
            Sink s;
            using (var f = File.OpenRead(args[1])) s = (Sink)new BinaryFormatter().Deserialize(f);
            var v = new List<object> { s.rect[1, 2], s.jagged[0][1], s.jagged[2] == null, s.objs[0],
                s.objs[1], s.objs[4] == s.cycle, s.objs[6], s.strs[1], s.strs.Count, s.ints[4],
                s.ints.Count, s.manyNulls[150], s.manyNulls.Length, s.when.Ticks, s.when.Kind,
                s.span.Ticks, s.money, s.ch, s.dbl.ToString("R"), s.lng, s.ba[0], s.by[1], s.ca[1],
                s.dba[0].ToString("R"), s.sa[0], s.la[0], s.sba[0], float.IsNaN(s.fa[0]), s.usa[0],
                s.uia[0], s.ula[0], s.cycle.next.next == s.cycle, s.cycle.next.name, s.pts[1].y,
                s.offset.GetLowerBound(0), s.offset.GetValue(6), s.cube[1, 0, 1], s.cube[0, 0, 0],
                ((Pt)s.boxed).x, s.pt.y, s.jaggedNodes[0][0] == s.cycle.next };
            foreach (var x in v) Console.WriteLine(x);
            return;
        }
        var a = new Node { name = "a" };
        var b = new Node { name = "b", next = a };
        a.next = b;
        var off = Array.CreateInstance(typeof(int), new int[] { 3 }, new int[] { 5 });
        off.SetValue(7, 6);
        var cube = new string[2, 2, 2];
        cube[1, 0, 1] = "corner";
        cube[0, 0, 0] = "origin";
        var sink = new Sink {
            rect = new int[,] { { 1, 2, 3 }, { 4, 5, 6 } },
            jagged = new int[][] { new int[] { 1, 2 }, new int[] { 3 }, null },
            objs = new object[] { 42, "str", null, null, a, 2.5, new Pt { x = 1, y = 2 } },
            strs = new List<string> { "one", "two", "one" }, ints = new List<int> { 1, 2, 3, 4, 5 },
            manyNulls = new string[300],
            when = new DateTime(2026, 12, 23, 9, 41, 0, DateTimeKind.Utc),
            span = TimeSpan.FromSeconds(90), money = -123.45m, ch = '\u00e9', dbl = 0.1,
            lng = -9000000000L, ba = new bool[] { true, false }, by = new byte[] { 1, 255 },
            ca = new char[] { 'a', '\u20ac' }, dba = new double[] { 1e300 },
            sa = new short[] { -2 }, la = new long[] { long.MinValue },
            sba = new sbyte[] { -128 }, fa = new float[] { float.NaN, 1.5f },
            usa = new ushort[] { 65535 }, uia = new uint[] { 4000000000 },
            ula = new ulong[] { ulong.MaxValue }, cycle = a,
            pts = new Pt[] { new Pt { x = 1, y = 2 }, new Pt { x = 3, y = 4 } }, offset = off,
            cube = cube, boxed = new Pt { x = 9, y = 9 }, pt = new Pt { x = 5, y = 6 },
            jaggedNodes = new Node[][] { new Node[] { b, null } } };
        sink.manyNulls[150] = "mid";
        using (var f = File.Create(args[1])) new BinaryFormatter().Serialize(f, sink);
    }
}
