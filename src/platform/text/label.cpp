namespace ss { void RegisterText() {} }
