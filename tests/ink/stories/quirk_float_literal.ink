// Float literals whose fraction starts with a zero: inkjs on this Node fails to load them.
VAR rate = 1.05
Rate {rate}, doubled {rate * 2}, small {0.001 + 0.002}.
Text, 1.0 and more.
-> END
